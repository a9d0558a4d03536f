/*
 * Builds small command lines, passes them to parseOptions as main would, and reads back either the
 * filled Options or the exit code and message. A good line leaves exitCode empty, which is
 * asserted before the values are looked at; a bad one gives 2 and a message that names the
 * trouble. The last test calls parsePrefAssignment directly, where a bad value throws instead.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

ParsedOptions parse(std::vector<std::string> args) {
    // The program name takes slot 0, as in main's argv. It goes in before the pointers are
    // gathered, since an insert can move the strings that c_str() points into.
    args.insert(args.begin(), "zombiefps");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return parseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(OptionsTest, ReadsEveryOption) {
    ParsedOptions p = parse({"--headless", "--scene", "level1", "--frames", "90", "--frame-time", "0.02", "--seed", "7",
                             "--screen", "800x600", "--data-dir", "/tmp/x", "--set-pref", "creeper=int:3",
                             "--set-pref", "SoundOn=string:False", "--log", "debug", "--report", "r.json", "--dump-prefs"});
    ASSERT_FALSE(p.exitCode) << p.message;
    const Options& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "level1");
    EXPECT_EQ(o.frames, 90);
    // --frames and --seconds exclude each other, so a run given 90 frames leaves seconds unset
    // rather than zero.
    EXPECT_FALSE(o.seconds);
    EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.screenWidth, 800);
    EXPECT_EQ(o.screenHeight, 600);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/x"));
    ASSERT_EQ(o.setPrefs.size(), 2u);
    EXPECT_EQ(std::get<int>(o.setPrefs[0].value), 3);
    EXPECT_EQ(std::get<std::string>(o.setPrefs[1].value), "False");
    EXPECT_TRUE(o.debugLog);
    EXPECT_TRUE(o.dumpPrefs);
}

TEST(OptionsTest, NumbersAtTheEdgesOfTheirRanges) {
    // The ranges include their ends, 0.0001 and 1e9. The seed is 2^64 - 1, which neither a signed
    // 64-bit number nor a double could carry exactly.
    ParsedOptions p = parse({"--seconds", "1e9", "--frame-time", "0.0001", "--seed", "18446744073709551615"});
    ASSERT_FALSE(p.exitCode) << p.message;
    EXPECT_EQ(p.options.seconds, 1e9);
    EXPECT_EQ(p.options.frameTime, 1e-4);
    EXPECT_EQ(p.options.seed, 18446744073709551615ull);
    p = parse({"--frames", "1", "--seed", "0"});
    ASSERT_FALSE(p.exitCode) << p.message;
    EXPECT_EQ(p.options.frames, 1);
    EXPECT_EQ(p.options.seed, 0u);
}

TEST(OptionsTest, TheBotsSkillAndCampaign) {
    // Skill 0 differs from the default of 0.5 checked below, so this shows that a given zero is
    // not taken for a missing value.
    ParsedOptions p = parse({"--bot", "--bot-skill", "0", "--campaign"});
    ASSERT_FALSE(p.exitCode) << p.message;
    EXPECT_TRUE(p.options.bot);
    EXPECT_EQ(p.options.botSkill, 0.0f);
    EXPECT_TRUE(p.options.campaign);
    p = parse({"--bot"});
    ASSERT_FALSE(p.exitCode) << p.message;
    EXPECT_EQ(p.options.botSkill, 0.5f);
    EXPECT_FALSE(p.options.campaign);
}

TEST(OptionsTest, DefaultsOfAHeadlessRun) {
    ParsedOptions p = parse({"--headless"});
    ASSERT_FALSE(p.exitCode);
    EXPECT_DOUBLE_EQ(p.options.frameTime, 1.0 / 60.0);
    EXPECT_EQ(p.options.screenWidth, 1280);
    EXPECT_EQ(p.options.screenHeight, 720);
    EXPECT_FALSE(p.options.scene);
}

TEST(OptionsTest, BadArgumentsExitWithTwoAndSayWhat) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Byte positions in the UTF-8 messages count from 0: the nine characters of "k=string:" are
    // bytes 0 to 8, "caf" is 9 to 11, and the bad byte is 12 of 13. Mentions are matched as
    // substrings, so a case may pin the whole range or just the option's name.
    const std::vector<Case> cases{
        {{"--seconds", "5", "--frames", "10"}, "excludes"},
        {{"--screen", "800by600"}, "--screen"},
        {{"--screen", "10x10"}, "--screen"},
        {{"--set-pref", "creeper=int:many"}, "creeper=int:many"},
        {{"--set-pref", "noequals"}, "noequals"},
        {{"--log", "trace"}, "trace"},
        {{"--frames", "-3"}, "-3"},
        {{"--bogus"}, "bogus"},
        {{"--input", "/no/such/file"}, "/no/such/file"},
        // NaN passes every comparison, so it must be refused by name; huge numbers must not saturate.
        {{"--seconds", "nan"}, "--seconds \"nan\": expected a number from 0.0001 to 1e+09"},
        {{"--seconds", "inf"}, "--seconds \"inf\""},
        {{"--seconds", "0"}, "--seconds \"0\""},
        {{"--seconds", "1e300"}, "to 1e+09"},
        {{"--frame-time", "nan"}, "--frame-time \"nan\": expected a number from 0.0001 to 1"},
        {{"--frame-time", "2"}, "--frame-time"},
        {{"--frames", "99999999999999999999999"}, "--frames \"99999999999999999999999\": expected a whole number"},
        {{"--frames", "0"}, "--frames \"0\""},
        {{"--frames", "1.5"}, "--frames \"1.5\""},
        {{"--seed", "-1"}, "--seed \"-1\": expected a whole number from 0 to 18446744073709551615"},
        {{"--seed", "123456789012345678901234"}, "--seed \"123456789012345678901234\""},
        {{"--seed", "0x10"}, "--seed"},
        {{"--set-pref", "k=string:caf\xe9"}, "not valid UTF-8 (byte 12 of 13)"},
        {{"--set-pref", "k\xff=int:1"}, "not valid UTF-8 (byte 1"},
        {{"--bot", "--bot-skill", "1.5"}, "--bot-skill \"1.5\": expected a number from 0 to 1"},
        {{"--bot", "--bot-skill", "nan"}, "--bot-skill \"nan\""},
        {{"--bot-skill", "0.5"}, "requires --bot"},
        {{"--campaign"}, "requires --bot"},
    };
    for (const Case& c : cases) {
        ParsedOptions p = parse(c.args);
        // This has to be an ASSERT: the next line reads through the optional, which must not be
        // empty.
        ASSERT_TRUE(p.exitCode) << c.args[0] << " " << c.args.back();
        EXPECT_EQ(*p.exitCode, 2);
        EXPECT_NE(p.message.find(c.mentions), std::string::npos) << p.message;
        EXPECT_LT(p.message.size(), 200u) << p.message;
    }
}

TEST(PrefAssignmentTest, TypedValues) {
    EXPECT_EQ(std::get<int>(parsePrefAssignment("a=int:-12").value), -12);
    EXPECT_FLOAT_EQ(std::get<float>(parsePrefAssignment("a=float:2.5").value), 2.5f);
    EXPECT_EQ(std::get<std::string>(parsePrefAssignment("level1cleared=string:true").value), "true");
    EXPECT_EQ(std::get<std::string>(parsePrefAssignment("k=string:").value), "");
    // The first = and the first colon after it split the text, giving name k, type string and
    // value a=b:c.
    EXPECT_EQ(std::get<std::string>(parsePrefAssignment("k=string:a=b:c").value), "a=b:c");
    // 2147483648 is one more than a 32-bit int holds. An empty value, accepted for a string above,
    // is refused for an int.
    for (const char* bad : {"=int:1", "k=int:", "k=int:2147483648", "k=float:nan", "k=bool:1", "k=int1"})
        EXPECT_THROW(parsePrefAssignment(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace app
