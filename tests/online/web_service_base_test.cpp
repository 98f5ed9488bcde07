// Where the game's web requests go: the build default, the stored setting, the environment.
#include "tests/online/online_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace drav::test {
namespace {

// Opens a preferences store in a temporary directory, so each case can change the stored setting
// and the process environment, then check the base address and the request URL built from it.
class WebServiceBaseTest : public ::testing::Test {
  protected:
    WebServiceBaseTest() { engine.Service<PrefsService>().Open(data.Path() / "prefs"); }
    // The environment belongs to the whole process, so a value left set would reach later tests.
    ~WebServiceBaseTest() override { unsetenv(kWebServiceBaseEnv); }

    // Declared before the engine so that it is destroyed after it, as members go in reverse order.
    TempDir data;
    Engine engine;
};

TEST_F(WebServiceBaseTest, EnvironmentThenStoredKeyThenBuildDefault) {
    struct Case {
        const char* env;  // null: not set
        std::string stored;
        std::string base;
    };
    const std::vector<Case> cases = {
        {nullptr, "", "http://127.0.0.1:8080/"},
        {nullptr, "https://chat.example.org/game/", "https://chat.example.org/game/"},
        {nullptr, "http://127.0.0.1:9000", "http://127.0.0.1:9000/"},  // the "/" is added
        {"http://127.0.0.1:7000/", "http://127.0.0.1:9000/", "http://127.0.0.1:7000/"},
        {"", "http://127.0.0.1:9000/", "http://127.0.0.1:9000/"},  // an empty variable is unset
    };
    for (const Case& c : cases) {
        if (c.env)
            setenv(kWebServiceBaseEnv, c.env, 1);
        else
            unsetenv(kWebServiceBaseEnv);
        // Written for every case, even when empty, to replace the previous case's value.
        Prefs::SetString(kWebServiceBaseKey, c.stored);
        EXPECT_EQ(WebServiceBase(), c.base) << (c.env ? c.env : "(unset)") << " " << c.stored;
        // The script name follows the base directly, which is why the base must end in "/".
        EXPECT_EQ(WebServiceUrl("?version=1"), c.base + "drav617.php?version=1");
    }
}

}  // namespace
}  // namespace drav::test
