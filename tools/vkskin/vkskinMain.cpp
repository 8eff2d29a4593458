// vkskin: inspect, pack and unpack skins from the command line.
#include "tools/vkskin/vkskinCommands.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace vk::tool {

// Every error message gets the "vkskin: " prefix, and the status is passed through so callers can
// return it directly.
int Fail(int status, const std::string& text) {
    std::fprintf(stderr, "vkskin: %s\n", text.c_str());
    return status;
}

namespace {

void Usage(std::FILE* out) {
    std::fprintf(out, "usage: vkskin COMMAND [ARGS]\n");
    for (const TCommand& c : Commands()) std::fprintf(out, "  %s %s\n      %s\n", c.name, c.usage, c.summary);
}

// Arguments as UTF-8 on every platform.
std::vector<std::string> Arguments(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    std::vector<std::string> args;
    int count = 0;
    // argc and argv are ignored here; the wide command line is converted to UTF-8 instead. The
    // first call gets the size including the terminator, so the string holds n - 1 characters.
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; wide && i < count; ++i) {
        const int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string s(n > 0 ? std::size_t(n - 1) : 0, '\0');
        if (n > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, s.data(), n, nullptr, nullptr);
        args.push_back(std::move(s));
    }
    LocalFree(wide);
    return args;
#else
    return std::vector<std::string>(argv, argv + argc);
#endif
}

} // namespace

} // namespace vk::tool

int main(int argc, char** argv) {
    using namespace vk::tool;
    const std::vector<std::string> args = Arguments(argc, argv);
    // With no subcommand, usage goes to stderr with status 1; an explicit help request prints it
    // to stdout with status 0.
    if (args.size() < 2 || args[1] == "help" || args[1] == "--help" || args[1] == "-h") {
        Usage(args.size() < 2 ? stderr : stdout);
        return args.size() < 2 ? 1 : 0;
    }
    for (const TCommand& c : Commands()) {
        if (args[1] != c.name) continue;
        try {
            // subspan(2) drops the program and subcommand names. Any exception a command lets
            // escape becomes status 2 with its message.
            return c.run(TArgs(args).subspan(2));
        } catch (const std::exception& e) {
            return Fail(2, e.what());
        }
    }
    // No name matched, so the full usage is printed before the error line.
    Usage(stderr);
    return Fail(1, "unknown command '" + args[1] + "'");
}
