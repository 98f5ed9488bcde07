// The six requests of the web service and the safety of its answers, over real HTTP against
// the real `webservice` process.
#include "tests/support/http_client.h"
#include "tests/support/service_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav::webservice::testing {
namespace {

// U+037E, what a ";" in player text becomes; U+FFFD, what malformed UTF-8 becomes.
const std::string kSemi = "\xCD\xBE";
const std::string kBad = "\xEF\xBF\xBD";

std::vector<std::string> Fields(const std::string& answer) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t i; (i = answer.find(';', start)) != std::string::npos; start = i + 1) {
        fields.push_back(answer.substr(start, i - start));
    }
    fields.push_back(answer.substr(start));
    return fields;
}

std::string SendQuery(int id, const std::string& nick, const std::string& ava,
                      const std::string& message) {
    return "?chat=" + std::to_string(id) + "&nick=" + Encode(nick) + "&ava=" + Encode(ava) +
           "&message=" + Encode(message);
}

class WebServiceTest : public ::testing::Test {
  protected:
    TempDir dir;
    ServiceProcess service{{"--db", dir.Path("chat.db"), "--send-rate", "0"}};

    HttpReply Ask(const std::string& query) { return Post(service.Url(query)); }
};

TEST_F(WebServiceTest, FixedValuesAreAnsweredExactly) {
    ASSERT_TRUE(service.Running());
    struct Case {
        std::string query;
        bool post;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"?version=1", true, "3"},  // no line break: the lobby compares exactly
        {"?ipadress=1", true, "127.0.0.1"}, {"?version=1", false, "3"},  // a GET may read
        {"?version=1&t=123", true, "3"},  // parameters of no request are ignored
        {"?chat=1&nick=Bob", true, ""},     {"?chat=2&nick=Bob&message=x", true, "Bob;"},
    };
    for (const Case& c : cases) {
        const HttpReply r = c.post ? Ask(c.query) : Get(service.Url(c.query));
        EXPECT_EQ(r.status, 200) << c.query;
        EXPECT_EQ(r.body, c.answer) << c.query;
    }
}

TEST_F(WebServiceTest, EachLikePressCountsOne) {
    ASSERT_TRUE(service.Running());
    EXPECT_EQ(Ask("?howlike_vk3=2").body, "1");
    EXPECT_EQ(Ask("?howlike_vk3=2").body, "2");
    EXPECT_EQ(Ask("?howlike_vk3=2").body, "3");
}

TEST_F(WebServiceTest, ChannelsKeepTheirOwnMessages) {
    ASSERT_TRUE(service.Running());
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Ask("?chat=" + std::to_string(3 * k + 1)).body, "");

    for (int k = 0; k < 5; ++k) {
        const std::string text = "hello " + std::to_string(k);
        const HttpReply sent = Ask(SendQuery(3 * k + 3, "Bob", std::to_string(k), text));
        EXPECT_EQ(sent.status, 200);
        EXPECT_EQ(sent.body, std::to_string(k) + ";Bob: " + text + ";");
    }
    const HttpReply second = Ask(SendQuery(12, "Ann", "1", "second"));
    EXPECT_EQ(second.body, "3;Bob: hello 3;1;Ann: second;");

    for (int k = 0; k < 5; ++k) {
        const HttpReply list = Ask("?chat=" + std::to_string(3 * k + 1));
        EXPECT_EQ(list.status, 200);
        const std::string first = std::to_string(k) + ";Bob: hello " + std::to_string(k) + ";";
        EXPECT_EQ(list.body, k == 3 ? second.body : first) << "channel " << k;
    }
}

TEST_F(WebServiceTest, UserListsNameWhoAskedPerChannel) {
    ASSERT_TRUE(service.Running());
    struct Case {
        int id;
        std::string nick;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {2, "Bob", "Bob;"},
        {2, "Ann", "Ann;Bob;"},
        {2, "Bob", "Ann;Bob;"},                          // asking again lists once
        {5, "Carl", "Carl;"},                            // another channel, another list
        {8, "", ""},                                     // an empty nickname is not listed
        {2, "Dan;Eve", "Ann;Bob;Dan" + kSemi + "Eve;"},  // one name, never two fields
        {14, "  Fay\n", "Fay;"},
    };
    for (const Case& c : cases) {
        const HttpReply r = Ask("?chat=" + std::to_string(c.id) + "&nick=" + Encode(c.nick));
        EXPECT_EQ(r.status, 200) << c.id << " " << c.nick;
        EXPECT_EQ(r.body, c.expected) << c.id << " " << c.nick;
    }
}

TEST_F(WebServiceTest, PlayerTextIsStoredSafely) {
    ASSERT_TRUE(service.Running());
    struct Case {
        const char* what;
        std::string nick, ava, message;
        std::string row;  // the row the message must add, exactly
    };
    const std::string longNick = "a" + std::string(40, 'x');
    std::string cyrillic = "a";
    for (int i = 0; i < 400; ++i) cyrillic += "ж";  // 801 bytes, cut inside a character
    std::string cyrillicCut = "a";
    for (int i = 0; i < 249; ++i) cyrillicCut += "ж";  // 499 bytes
    const std::vector<Case> cases = {
        {"plain", "Bob", "2", "hi", "2;Bob: hi;"},
        {"separator in message", "Bob", "1", "x;0;forged",
         "1;Bob: x" + kSemi + "0" + kSemi + "forged;"},
        {"separator in nick", "Bo;b", "1", "hi", "1;Bo" + kSemi + "b: hi;"},
        {"line breaks and controls", "Bob", "0", "one\ntwo\r\tend\x01", "0;Bob: one two  end;"},
        {"malformed UTF-8", "Bob", "0", "\xFF ok \xC0\xAF \xED\xA0\x80 \xE2\x82",
         "0;Bob: " + kBad + " ok " + kBad + kBad + " " + kBad + kBad + kBad + " " + kBad + ";"},
        {"other scripts pass", "Ива", "3", "Привет 안녕 こんにちは 😀",
         "3;Ива: Привет 안녕 こんにちは 😀;"},
        {"SQL-looking text", "x');DROP TABLE messages;--", "0", "' OR 1=1 --",
         "0;x')" + kSemi + "DROP TABLE messages" + kSemi + "--: ' OR 1=1 --;"},
        {"long nick cut", longNick, "0", "hi", "0;" + longNick.substr(0, 32) + ": hi;"},
        {"long message cut on a character", "Bob", "0", cyrillic, "0;Bob: " + cyrillicCut + ";"},
        {"empty nick", "", "0", "hi", "0;guest: hi;"},
        {"avatar not a number", "Bob", "abc", "a", "0;Bob: a;"},
        {"avatar negative", "Bob", "-1", "b", "0;Bob: b;"},
        {"avatar above the limit", "Bob", "100", "c", "0;Bob: c;"},
        {"avatar huge", "Bob", "99999999999", "d", "0;Bob: d;"},
        {"avatar with suffix", "Bob", "3x", "e", "0;Bob: e;"},
        {"avatar empty", "Bob", "", "f", "0;Bob: f;"},
        {"avatar at the limit", "Bob", "99", "g", "99;Bob: g;"},
        {"only spaces stores nothing", "Bob", "1", " \n ", ""},
    };
    std::string rows;
    for (const Case& c : cases) {
        const HttpReply r = Ask(SendQuery(3, c.nick, c.ava, c.message));
        rows += c.row;
        EXPECT_EQ(r.status, 200) << c.what;
        EXPECT_EQ(r.body, rows) << c.what;
        const std::vector<std::string> fields = Fields(r.body);
        EXPECT_EQ(fields.size() % 2, 1u) << c.what;
        EXPECT_EQ(fields.back(), "") << c.what;
    }
    EXPECT_EQ(Ask("?chat=1").body, rows);  // the table survived the SQL-looking text
}

TEST_F(WebServiceTest, MessageTooLongForTheRequestLineIsRefusedWhole) {
    ASSERT_TRUE(service.Running());
    const HttpReply r = Ask(SendQuery(3, "Bob", "0", std::string(10 * 1024, 'a')));
    EXPECT_EQ(r.status, 414);
    EXPECT_EQ(r.body, "request too long");
    EXPECT_EQ(Ask("?chat=1").body, "");
    EXPECT_EQ(Ask("?version=1").body, "3");  // and the service goes on
}

TEST_F(WebServiceTest, MalformedRequestsAreRefusedWithAReason) {
    ASSERT_TRUE(service.Running());
    struct Case {
        std::string query;
        long status;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"", 400, "unknown request"},
        {"?foo=1", 400, "unknown request"},
        {"?chat=0", 400, "unknown chat id"},
        {"?chat=16", 400, "unknown chat id"},
        {"?chat=999999", 400, "unknown chat id"},
        {"?chat=", 400, "malformed chat id"},
        {"?chat=abc", 400, "malformed chat id"},
        {"?chat=-1", 400, "malformed chat id"},
        {"?chat=%2B1", 400, "malformed chat id"},
        {"?chat=1.5", 400, "malformed chat id"},
        {"?chat=99999999999", 400, "malformed chat id"},
        {"?chat=1&chat=4", 400, "repeated parameter chat"},
        {"?version=1&chat=1", 400, "more than one request"},
        {"?version=2", 400, "unknown version request"},
        {"?ipadress=0", 400, "unknown address request"},
        {"?howlike_vk3=1", 400, "unknown like request"},
        {"?chat=2", 400, "missing nick"},
        {"?chat=3&message=hi", 400, "missing nick"},
        {"?chat=3&nick=Bob", 400, "missing message"},
    };
    for (const Case& c : cases) {
        const HttpReply r = Ask(c.query);
        EXPECT_EQ(r.status, c.status) << c.query;
        EXPECT_EQ(r.body, c.reason) << c.query;
    }
    EXPECT_EQ(Get(service.Url("?howlike_vk3=2")).status, 405);  // storing needs a POST
    EXPECT_EQ(Get(service.Url("?chat=3&nick=a&message=b")).status, 405);
    EXPECT_EQ(Post(service.Url("?version=1", "/other.php")).status, 404);
    EXPECT_EQ(Ask("?chat=1").body, "");  // nothing refused was stored
    EXPECT_EQ(Ask("?howlike_vk3=2").body, "1");
}

TEST_F(WebServiceTest, GameBurstsAreNeverLimitedAtDefaults) {
    ASSERT_TRUE(service.Running());
    // Lobby creation (four requests), then every tab clicked twice in a row, at once.
    std::vector<std::string> queries = {"?chat=1", "?chat=2&nick=Bob", "?ipadress=1", "?version=1"};
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 5; ++k) {
            queries.push_back("?chat=" + std::to_string(3 * k + 1));
            queries.push_back("?chat=" + std::to_string(3 * k + 2) + "&nick=Bob");
        }
    }
    for (const auto& q : queries) EXPECT_EQ(Ask(q).status, 200) << q;
}

}  // namespace
}  // namespace drav::webservice::testing
