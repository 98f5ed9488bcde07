#pragma once

#include <string>
#include <vector>

namespace drav::webservice::testing {

/// A throw-away PostgreSQL server for one test program: a fresh cluster in a temporary
/// folder, listening on a free loopback port with its socket in that folder, stopped and
/// removed with the object. PostgreSQL refuses to run as root, so under root the server
/// runs as the `postgres` user.
class PgCluster {
  public:
    /// Finds the server binaries and starts the cluster. Available() is false when the
    /// binaries are not installed; a failure to start with them installed is Error().
    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    /// True when the server binaries were found.
    bool Available() const { return !bin_.empty(); }
    /// Empty when the server runs; otherwise what went wrong (with the server's log).
    const std::string& Error() const { return error_; }
    /// Creates the empty database `name` and returns its postgresql:// address.
    std::string CreateDatabase(const std::string& name);

  private:
    /// Runs `program` from the server's bin folder with `args` (as `postgres` under root);
    /// true when it exits with 0. Its output goes to `output`.
    bool RunTool(const std::string& program, const std::vector<std::string>& args,
                 std::string& output) const;

    std::string bin_;
    std::string dir_;
    int port_ = 0;
    bool started_ = false;
    std::string error_;
};

}  // namespace drav::webservice::testing
