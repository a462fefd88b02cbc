// Stand-in for the system opener in tests: records its parent process id and arguments
// (NUL-separated) into the file named by NIVETTA_ARGV_FILE.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* target = std::getenv("NIVETTA_ARGV_FILE");
    if (!target) return 2;
    std::string record = std::to_string(getppid());
    record += '\0';
    for (int i = 1; i < argc; ++i) {
        record += argv[i];
        record += '\0';
    }
    const std::string temporary = std::string(target) + ".part";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return 1;
    std::fwrite(record.data(), 1, record.size(), out);
    std::fclose(out);
    return std::rename(temporary.c_str(), target) == 0 ? 0 : 1;
}
