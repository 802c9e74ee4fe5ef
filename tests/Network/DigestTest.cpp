#include "tests/Network/NetworkTest.h"

namespace zarn {

using Digest = CNetworkTest;

TEST_F(Digest, MD5GivesTheVectorsOfRfc1321AndPadsAtTheEdgesOfABlock)
{
    const std::pair<std::string, std::string> cases[] = {
        {"''", "d41d8cd98f00b204e9800998ecf8427e"},
        {"'a'", "0cc175b9c0f1b6a831c399e269772661"},
        {"'abc'", "900150983cd24fb0d6963f7d28e17f72"},
        {"'message digest'", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"'abcdefghijklmnopqrstuvwxyz'", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"('1234567890'):rep(8)", "57edf4a22be3c955ac49da2e2107b67a"},
        {"'abc\\0def'", "900150983cd24fb0d6963f7d28e17f72"},
        // From md5sum.
        {"('x'):rep(55)", "04364420e25c512fd958a70738aa8f72"},
        {"('x'):rep(56)", "668a72d5ba17f08e62dabcafad6db14b"},
        {"('x'):rep(64)", "c1bb4f81d892b2d57947682aeb252456"},
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(Eval("ZARNGLUE.MD5Encode(" + text + ")"), '"' + digest + '"') << text;
}

TEST_F(Digest, Crc32AgreesWithZlib)
{
    const std::pair<std::string, std::string> cases[] = {
        {"0", "8516, 57116"},          {"1", "39416, 47225"},          {"-1", "65535, 65535"},
        {"305419896", "44909, 34770"}, {"4000000000", "54945, 46423"},
    };
    for (const auto& [value, halves] : cases)
        EXPECT_EQ(Eval("ZARNGLUE.SimpleSequenceEncoding(" + value + ")"), halves) << value;
}

} // namespace zarn
