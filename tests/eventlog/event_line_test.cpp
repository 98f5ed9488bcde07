// Server event lines: what a player typed stays one field of one line.
#include "services/eventlog/event_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav::eventlog {
namespace {

TEST(EventLine, ValuesAreBareOnlyWhenNothingCouldBeMistakenForSyntax) {
    struct Case {
        std::string value;
        std::string written;
    };
    // A space, an equals sign, a quote, a backslash, a control character or a non-ASCII letter
    // brings quotes, and so does the empty value, which would otherwise leave nothing after name=.
    // Dots, colons and underscores stay bare.
    const std::vector<Case> cases = {
        {"Room_17", "Room_17"},
        {"127.0.0.1:5055", "127.0.0.1:5055"},
        {"", R"("")"},
        {"Room 7", R"("Room 7")"},
        {"a=b", R"("a=b")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\games)", R"("C:\\games")"},
        {"Ann\nevent=room_closed room=x", R"("Ann\nevent=room_closed room=x")"},
        {"tab\there\rback", R"("tab\there\rback")"},
        {std::string("bell\x07", 5), R"("bell\x07")"},
        {"Фёдор", "\"Фёдор\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string line = EventLine("hello").Field("name", c.value).Text();
        // The newline in the Ann case has to come out as a backslash and an n, so its
        // event=room_closed stays inside the quoted value instead of starting a second event.
        EXPECT_EQ(line, "event=hello name=" + c.written);
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

TEST(EventLine, NumbersFlagsAndSecretsKeepTheirOrder) {
    // Secret takes a name and no value, so only the *** mark can reach the text.
    const std::string line = EventLine("room_created")
                                 .Field("peer", 12u)
                                 .Field("actor", -1)
                                 .Field("listed", true)
                                 .Field("tick_s", 0.25)
                                 .Secret("ticket_secret")
                                 .Text();
    EXPECT_EQ(line,
              "event=room_created peer=12 actor=-1 listed=true tick_s=0.25 ticket_secret=***");
}

}  // namespace
}  // namespace drav::eventlog
