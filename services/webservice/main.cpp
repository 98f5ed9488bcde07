// The web service of DRAV-617: like counter, master-server address, client version and the
// lobby chat, on loopback port 8080 unless told otherwise.
#include "services/metrics/metrics_endpoint.h"

#include "services/eventlog/event_line.h"
#include "services/webservice/settings.h"
#include "services/webservice/storage.h"
#include "services/webservice/web_server.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include <pthread.h>
#include <sys/resource.h>

namespace {

// Every kept-alive connection is a descriptor; allow as many as the system lets us.
void RaiseDescriptorLimit() {
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < lim.rlim_max) {
        lim.rlim_cur = lim.rlim_max;
        setrlimit(RLIMIT_NOFILE, &lim);
    }
}

}  // namespace

int main(int argc, char** argv) {
    drav::webservice::Settings settings;
    CLI::App app{"DRAV-617 web service: likes, server address, version and lobby chat"};
    drav::webservice::AddSettingsOptions(app, settings);
    CLI11_PARSE(app, argc, argv);

    spdlog::set_default_logger(spdlog::stderr_color_mt("webservice"));
    spdlog::set_level(spdlog::level::from_str(settings.logLevel));
    RaiseDescriptorLimit();

    // SIGINT and SIGTERM are taken by one thread that stops the server; every other thread
    // (started below, so inheriting the mask) never sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        drav::webservice::WebServer server(settings);
        if (!server.Bind()) return 1;
        drav::metrics::MetricsEndpoint figures([&server] { return server.Figures().Render(); });
        if (settings.metricsPort >= 0) {
            std::string error;
            if (!figures.Start(settings.metricsBind, settings.metricsPort, error)) {
                drav::eventlog::Error(drav::eventlog::EventLine("start_failed")
                                          .Field("reason", "figures")
                                          .Field("error", error));
                return 1;
            }
        }
        std::printf("listening %s %d\n", settings.bind.c_str(), server.Port());
        if (settings.metricsPort >= 0) {
            std::printf("figures %s %d\n", settings.metricsBind.c_str(), figures.Port());
        }
        std::fflush(stdout);

        std::atomic<bool> served = false;
        std::thread stopper([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            if (!served)
                drav::eventlog::Info(drav::eventlog::EventLine("stopping").Field("signal", sig));
            // A stop that comes before the listener runs would be lost: retry until it lands.
            while (!served && !server.Stop()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        const bool ok = server.Run();
        served = true;
        pthread_kill(stopper.native_handle(), SIGTERM);  // wakes it if no signal came
        stopper.join();
        drav::eventlog::Info(drav::eventlog::EventLine("stopped"));
        return ok ? 0 : 1;
    } catch (const drav::webservice::StorageError& e) {
        drav::eventlog::Error(drav::eventlog::EventLine("start_failed")
                                  .Field("reason", "storage")
                                  .Field("error", e.what()));
        return 1;
    }
}
