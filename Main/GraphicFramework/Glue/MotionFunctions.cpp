// Placing, moving and turning objects, and the motion of their colour.

#include "Base/BaseFunctionObjects/Components/DataStorage.h"
#include "Main/GraphicFramework/Glue/GlueLookup.h"
#include "Main/GraphicFramework/Glue/GlueTopics.h"
#include "Main/GraphicFramework/Scene/Object/GraphicNodeObject.h"
#include "Main/GraphicFramework/Scene/Object/NeedToRunData.h"
#include "Main/GraphicFramework/Scene/Object/RenderObject.h"
#include "Main/GraphicFramework/Scene/Spatial/LayoutObject.h"
#include "Main/GraphicFramework/Scene/Spatial/PositionObject.h"
#include "Main/GraphicFramework/Scene/World/3DObject.h"

namespace zarn {
namespace {

// By default a missing object is ignored and an object without a position is reported. Callers
// that want other reports pass their own.
CPositionObject* FindPosition(const CGlueCall& call, SMissing noObject = kSilent, SMissing noPosition = kChecked,
                              SCallSite site = {})
{
    return FindComponent<CPositionObject>(call, 1, FOID_POSITION_OBJECT, noObject, noPosition, site);
}

// The same lookup for the functions that control a running motion, with both failures logged.
CPositionObject* FindMover(const CGlueCall& call, SCallSite site = {})
{
    return FindPosition(call, Logged("can not find target base."), CheckedAndLogged("can not find target pPosition."),
                        site);
}

MotionType GetMotionTypeArgument(const CGlueCall& call, int index)
{
    return MotionType(call.GetIntegerArgument(index));
}

// The test relies on Position being the first and TotalVelocity the last enumerator. A new type
// has to go between them or it will be refused.
bool IsKnown(MotionType type)
{
    return type >= MotionType::Position && type <= MotionType::TotalVelocity;
}

// The place and its speeds

int GlueSetMotionData(CGlueCall& call)
{
    const MotionType type = GetMotionTypeArgument(call, 3);
    // The object is not even looked up for an unknown type, so SetMotionData only gets types
    // within the range.
    if (CPositionObject* position = Verify(IsKnown(type)) ? FindPosition(call) : nullptr)
        position->SetMotionData(type, call.GetVector3Argument(4));
    return 0;
}

int GlueGetMotionData(CGlueCall& call)
{
    const MotionType type = GetMotionTypeArgument(call, 3);
    Verify(IsKnown(type));
    CPositionObject* position = FindPosition(call);
    return position ? call.Return(position->GetMotionData(type)) : 0;
}

int GlueSetDirection(CGlueCall& call)
{
    const CDeletionPin pin;
    if (CPositionObject* position = FindPosition(call)) {
        // The object turns on the spot. Its present position serves as the eye and is handed back
        // unchanged.
        const CVector3 eye = position->GetMotionData(MotionType::Position);
        const bool relative = call.GetBooleanArgument(6);
        // A relative direction is added to the position, an absolute one is the target itself. For
        // an object at (10, 0, 0), the argument (0, 5, 0) gives the target (10, 5, 0) if relative
        // and (0, 5, 0) if not. The Z axis is up.
        position->SetEyeTargetUp(eye, call.GetVector3Argument(3) + (relative ? eye : kZeroVector), kAxisZ, relative);
    }
    return 0;
}

int GlueSetLookatTarget(CGlueCall& call)
{
    if (auto* object = FindGraphic<C3DObject>(call, 1, kSilent, kChecked)) {
        // The target's ID takes arguments 3 and 4, so the three vectors start at 5, 8 and 11.
        object->SetLookatTarget(call.GetIDArgument(3),
                                {call.GetVector3Argument(5), call.GetVector3Argument(8), call.GetVector3Argument(11)});
    }
    return 0;
}

int GlueSetController(CGlueCall& call)
{
    CDataStorage properties(call.GetGlobalData());
    // The properties are required whether the controller is switched on or off, and the object is
    // looked up only after they were read.
    if (!call.RequirePropertiesArgument(4, properties))
        return 0;
    if (auto* object = FindGraphic<C3DObject>(call, 1, Logged("no object."), CheckedAndLogged("no p3DObject.")))
        object->SetController(call.GetBooleanArgument(3), &properties);
    return 0;
}

// Destinations

uint32_t GetDestinationMode(const CGlueCall& call)
{
    // A part counts as given if its first number is not nil, so arguments 3, 6 and 9 decide for
    // position, rotation and scale. A call with only a position and a time of 500 yields the
    // position and ease bits.
    return (call.IsNilArgument(3) ? 0 : DESTINATION_POSITION) | (call.IsNilArgument(6) ? 0 : DESTINATION_ROTATION) |
           (call.IsNilArgument(9) ? 0 : DESTINATION_SCALE) | (call.GetBooleanArgument(14) ? DESTINATION_NO_SNAP : 0) |
           (call.GetIntegerArgument(15) > 0 ? DESTINATION_EASE : 0);
}

int GlueSetDestination(CGlueCall& call)
{
    // A layout may resize the object, which scripts hear of.
    const CDeletionPin pin;
    // Looked up before the other arguments are read, because the layout and the parent's matrix
    // below both depend on it.
    CPositionObject* position = FindPosition(call);
    if (!position)
        return 0;

    CVector3 place = call.GetVector3Argument(3);
    // Zero or no flags leave the place as the script gave it. Otherwise a temporary layout object
    // turns it into the position that fits the flags, and only this result is used as the
    // destination.
    if (const unsigned flags = call.GetUnsignedArgument(13)) {
        CLayoutObject layout(position);
        layout.SetFlagQuietly(flags);
        place = layout.GetLayoutPosition(place);
    }
    // Scale factors left out count as 1, each for itself, so a call that gives only the first as 2
    // scales by (2, 1, 1). A default of 0 would make the object vanish.
    const auto factor = [&](int index) { return call.IsNilArgument(index) ? 1.0f : call.GetFloatArgument(index); };

    // The motion keeps a reference to it.
    const auto destination = MakeReference<CPositionObject>();
    // All three parts are filled in, even those the script left out. The mode passed to
    // SetDestination tells which of them count.
    destination->SetMotionData(MotionType::Position, place);
    destination->SetMotionData(MotionType::Rotation, call.GetVector3Argument(6));
    destination->SetMotionData(MotionType::Scale, CVector3(factor(9), factor(10), factor(11)));
    // Taken at once, a destination is read from its world matrix, which nothing computes for one without an owner.
    const CPositionObject* parent = PositionOf(ParentOf(position->GetOwner()));
    // The destination has no owner and so no parent of its own. It borrows the parent of the
    // object that moves, which puts both in the same space. For an object without a parent the
    // matrix is null.
    destination->CalcWorldMatrix(parent ? &parent->GetWorldMatrix() : nullptr);
    // Scripts give the time in milliseconds and the position object takes seconds, so 1500 becomes
    // 1.5.
    position->SetDestination(destination.Get(), call.GetBooleanArgument(12), GetDestinationMode(call),
                             static_cast<float>(call.GetIntegerArgument(15)) * kSecondsPerMillisecond);
    return 0;
}

int GlueGetDestination(CGlueCall& call)
{
    const MotionType type = GetMotionTypeArgument(call, 3);
    Verify(IsKnown(type));
    const CPositionObject* position = FindPosition(call);
    // Reads one part of the destination, chosen by the same types as in GlueGetMotionData. Without
    // a position nothing is returned.
    return position ? call.Return(position->GetDestination(type)) : 0;
}

int GlueSetSendMovingTimer(CGlueCall& call)
{
    if (CPositionObject* position = FindMover(call))
        position->SetTimer(call.GetUnsignedArgument(3));
    return 0;
}

int GlueStopMoving(CGlueCall& call)
{
    if (CPositionObject* position = FindMover(call))
        position->Stop();
    return 0;
}

// The colour

/// Null also when the third argument is no EffectMotionType.
CRenderObject* FindColored(const CGlueCall& call)
{
    // The range is checked before the lookup, so both callers can cast argument 3 to the enum once
    // they have an object.
    if (!Verify(call.GetUnsignedArgument(3) < kEffectMotionTypeCount))
        return nullptr;
    return FindComponent<CRenderObject>(call, 1, FOID_RENDER_OBJECT, kSilent, kChecked);
}

int GlueSetEffectMotion(CGlueCall& call)
{
    if (CRenderObject* render = FindColored(call))
        render->SetEffectMotion(EffectMotionType(call.GetIntegerArgument(3)), call.GetVector4Argument(4));
    return 0;
}

int GlueGetEffectMotion(CGlueCall& call)
{
    const CRenderObject* render = FindColored(call);
    // Argument 3 is read again here, but FindColored has already checked its range.
    return render ? call.Return(render->GetEffectMotion(EffectMotionType(call.GetIntegerArgument(3)))) : 0;
}

constexpr SGlueFunction kFunctions[] = {
    {"SetMotionData", GlueSetMotionData},     {"GetMotionData", GlueGetMotionData},
    {"SetDirection", GlueSetDirection},       {"SetLookatTarget", GlueSetLookatTarget},
    {"SetController", GlueSetController},     {"SetDestination", GlueSetDestination},
    {"GetDestination", GlueGetDestination},   {"SetSendMovingTimer", GlueSetSendMovingTimer},
    {"StopMoving", GlueStopMoving},           {"SetEffectMotion", GlueSetEffectMotion},
    {"GetEffectMotion", GlueGetEffectMotion},
};

} // namespace

void AddMotionFunctions(CScriptManager& manager)
{
    // The table has static storage, so it outlives this call.
    manager.AddGlueFunctions(kFunctions);
}

} // namespace zarn
