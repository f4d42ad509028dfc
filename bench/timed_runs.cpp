// Runs whole programs again and again, taking turns run by run (A, B, C, A, B, C, ...), so that the
// drift of a shared machine moves every program alike and their ratios hold. For each: the median,
// least and greatest wall time, and the median of the peak resident memory and of the processor
// time. A program that stops itself (SIGSTOP: the viewer's exit modes that wait for its search
// index) is looked at while stopped — time until then, resident memory and processor time then —
// and continued, and the time from there to its end is its exit time.
//
// orvik-bench-runs [--any-status] RUNS WARMUPS OUT.csv NAME [VAR=VALUE...] PROGRAM [ARG...]
//                  [:: NAME ...]...
// A run fails when its program does not end with 0, unless --any-status is given (a checker
// that found problems ends with 1).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

extern char **environ;

namespace {

struct Program {
    std::string name;
    std::vector<std::string> environment; // VAR=VALUE, added to the runner's own
    std::vector<std::string> arguments;   // the program first
    std::vector<double> milliseconds;
    std::vector<long> peakKilobytes;
    std::vector<double> cpuMilliseconds;
    // Of the moment it stopped itself, when it did (else 0), and from then to its end.
    std::vector<double> stopMilliseconds, stopCpuMilliseconds, exitMilliseconds;
    std::vector<long> stopKilobytes;
};

// Resident memory (kB) and processor time (ms, its threads included) of a stopped process.
std::pair<long, double> lookAt(pid_t pid)
{
    long kilobytes = 0;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            kilobytes = std::atol(line.c_str() + 6);
    std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    double cpu = 0;
    // Fields after the command's closing parenthesis; utime and stime are the 14th and 15th.
    if (const std::size_t close = stat.rfind(')'); close != std::string::npos) {
        std::vector<std::string> fields;
        std::size_t at = close + 2;
        while (at < stat.size() && fields.size() < 13) {
            const std::size_t space = stat.find(' ', at);
            fields.push_back(stat.substr(at, space - at));
            at = space == std::string::npos ? stat.size() : space + 1;
        }
        if (fields.size() == 13)
            cpu = (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) * 1000.0 /
                  double(::sysconf(_SC_CLK_TCK));
    }
    return {kilobytes, cpu};
}

double milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double cpuOf(const rusage &usage)
{
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> result;
    for (std::string &s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

bool g_anyStatus = false;

// One run to its end: false when it could not start or did not end as it should.
bool runOnce(Program &program, bool keep)
{
    std::vector<std::string> environment;
    for (char **e = environ; *e; ++e)
        environment.emplace_back(*e);
    environment.insert(environment.end(), program.environment.begin(), program.environment.end());
    std::vector<char *> argv = pointers(program.arguments);
    std::vector<char *> envp = pointers(environment);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        std::fprintf(stderr, "%s: cannot start: %s\n", argv[0], std::strerror(spawned));
        return false;
    }
    int status = 0;
    rusage usage{};
    double stopMs = 0, stopCpuMs = 0;
    long stopKb = 0;
    auto continued = start;
    for (;;) {
        if (::wait4(pid, &status, WUNTRACED, &usage) != pid)
            return false;
        if (!WIFSTOPPED(status))
            break;
        continued = std::chrono::steady_clock::now();
        stopMs = milliseconds(continued - start);
        std::tie(stopKb, stopCpuMs) = lookAt(pid);
        ::kill(pid, SIGCONT);
        continued = std::chrono::steady_clock::now();
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && !g_anyStatus)) {
        std::fprintf(stderr, "%s: ended with status %d\n", argv[0], status);
        return false;
    }
    if (keep) {
        program.milliseconds.push_back(
            std::chrono::duration<double, std::milli>(end - start).count());
        program.peakKilobytes.push_back(usage.ru_maxrss);
        program.cpuMilliseconds.push_back(cpuOf(usage));
        program.stopMilliseconds.push_back(stopMs);
        program.stopCpuMilliseconds.push_back(stopCpuMs);
        program.stopKilobytes.push_back(stopKb);
        program.exitMilliseconds.push_back(stopMs > 0 ? milliseconds(end - continued) : 0);
    }
    return true;
}

template <class T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int usage()
{
    std::fprintf(stderr, "usage: orvik-bench-runs [--any-status] RUNS WARMUPS OUT.csv NAME "
                         "[VAR=VALUE...] PROGRAM [ARG...] [:: NAME ...]...\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--any-status") == 0) {
        g_anyStatus = true;
        --argc;
        ++argv;
    }
    if (argc < 6)
        return usage();
    const int runs = std::atoi(argv[1]);
    const int warmups = std::atoi(argv[2]);
    const std::string out = argv[3];
    std::vector<Program> programs;
    bool named = false;
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "::") {
            named = false;
            continue;
        }
        if (!named) {
            programs.push_back({arg, {}, {}, {}, {}, {}, {}, {}, {}, {}});
            named = true;
        } else if (programs.back().arguments.empty() && arg.find('=') != std::string::npos) {
            programs.back().environment.push_back(arg);
        } else {
            programs.back().arguments.push_back(arg);
        }
    }
    if (runs < 1 || warmups < 0 || programs.empty())
        return usage();
    for (const Program &program : programs)
        if (program.arguments.empty())
            return usage();

    for (int round = 0; round < warmups + runs; ++round)
        for (Program &program : programs)
            if (!runOnce(program, round >= warmups))
                return 1;

    std::ofstream csv(out);
    csv << "name,median_ms,min_ms,max_ms,median_peak_kb,runs,median_cpu_ms,median_stop_ms,"
           "median_stop_kb,median_stop_cpu_ms,median_exit_ms,max_exit_ms\n";
    for (const Program &program : programs) {
        const auto [least, most] =
            std::minmax_element(program.milliseconds.begin(), program.milliseconds.end());
        csv << program.name << ',' << median(program.milliseconds) << ',' << *least << ',' << *most
            << ',' << median(program.peakKilobytes) << ',' << runs << ','
            << median(program.cpuMilliseconds) << ',' << median(program.stopMilliseconds) << ','
            << median(program.stopKilobytes) << ',' << median(program.stopCpuMilliseconds) << ','
            << median(program.exitMilliseconds) << ','
            << *std::max_element(program.exitMilliseconds.begin(), program.exitMilliseconds.end())
            << '\n';
    }
    return csv ? 0 : 1;
}
