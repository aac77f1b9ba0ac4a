#pragma once
// Command-line flags shared by the build-time generators: "--name value" pairs, plain arguments,
// and how many worker threads to run.
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace toolflags {

// Reads "--flag value" pairs into the named strings and the other arguments into `positional`
// (when the tool takes any). A flag without its value or an unknown flag is an error, said once.
inline bool Parse(const char* tool, int argc, char** argv,
                  const std::map<std::string, std::string*>& flags,
                  std::vector<std::string>* positional = nullptr) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto it = flags.find(a);
    if (it != flags.end()) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s: %s needs a value\n", tool, a.c_str());
        return false;
      }
      *it->second = argv[++i];
    } else if (positional && !a.empty() && a[0] != '-') {
      positional->push_back(a);
    } else {
      std::fprintf(stderr, "%s: unknown argument %s\n", tool, a.c_str());
      return false;
    }
  }
  return true;
}

// The cores this process may run on (a CI runner or `taskset` can give fewer than the machine has).
inline unsigned UsableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

// The worker count asked for with --jobs, else the usable cores, at most `most`.
inline unsigned Jobs(const std::string& asked, unsigned most) {
  unsigned long n = std::strtoul(asked.c_str(), nullptr, 10);
  unsigned jobs = n > 0 ? static_cast<unsigned>(std::min<unsigned long>(n, 1024)) : UsableCores();
  return std::clamp(jobs, 1u, std::max(1u, most));
}

}  // namespace toolflags
