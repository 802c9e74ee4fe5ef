#pragma once

#include <memory>
#include <utility>

namespace zarn {

/// Base of what a message carries. The sender owns it, often on its stack, and a receiver uses it only during the
/// call; whoever keeps one (a post, a handler's response) keeps a clone.
class CMessageData {
public:
    CMessageData() = default;
    CMessageData(const CMessageData&) = default;
    CMessageData& operator=(const CMessageData&) = default;
    virtual ~CMessageData() = default;

    /// A debugging hook, for which no payload has anything to say.
    virtual void Dump() const {}
    /// Null, after a failed check, for a class that cannot be copied.
    virtual std::unique_ptr<CMessageData> Clone() const;
};

/// A clone of a payload that may be absent.
std::unique_ptr<CMessageData> ClonePayload(const CMessageData* data);

/// A payload of one value: `CTemplateMessageData<float> data(ratio);`
template <class T>
class CTemplateMessageData : public CMessageData {
public:
    explicit CTemplateMessageData(T value) : first(std::move(value)) {}

    std::unique_ptr<CMessageData> Clone() const override { return std::make_unique<CTemplateMessageData>(*this); }

    T first;
};

/// A payload of two values. A receiver that asks for a T alone is given the first.
template <class T, class U>
class CTemplateMessageData2 : public CTemplateMessageData<T> {
public:
    CTemplateMessageData2(T firstValue, U secondValue)
        : CTemplateMessageData<T>(std::move(firstValue)), second(std::move(secondValue))
    {}

    std::unique_ptr<CMessageData> Clone() const override { return std::make_unique<CTemplateMessageData2>(*this); }

    U second;
};

/// The value of a payload; null when there is no payload or it holds another type.
///     const float* ratio = PayloadOf<float>(data);
template <class T>
T* PayloadOf(CMessageData* data)
{
    auto* payload = dynamic_cast<CTemplateMessageData<T>*>(data);
    return payload ? &payload->first : nullptr;
}

/// A payload of two values, or null: `PayloadOf<STRING, float>(data)` has `first` and `second`.
template <class T, class U>
CTemplateMessageData2<T, U>* PayloadOf(CMessageData* data)
{
    return dynamic_cast<CTemplateMessageData2<T, U>*>(data);
}

/// The T* that a payload holds; null also when there is no payload or it holds another type.
///     CBase* child = PointerPayloadOf<CBase>(data);
template <class T>
T* PointerPayloadOf(CMessageData* data)
{
    T** pointer = PayloadOf<T*>(data);
    return pointer ? *pointer : nullptr;
}

} // namespace zarn
