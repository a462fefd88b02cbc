// Any input is either rejected with a message or read; what is read writes and reads back the same.
#include "engine/io/nrbf/NrbfReader.h"
#include "engine/io/nrbf/NrbfWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::nrbf;
    const ReadResult first = Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first) {
        if (first.error.message.empty() || first.error.offset > size) std::abort();
        return 0;
    }
    if (first.endOffset > size) std::abort();
    // Decimal texts were validated by the reader, so the writer cannot throw here.
    const auto written = Write(*first.record);
    const ReadResult second = Read(written);
    if (!second) {
        std::fprintf(stderr, "rewritten record unreadable: %s\n", second.error.ToString().c_str());
        std::abort();
    }
    if (Write(*second.record) != written) std::abort();
    return 0;
}
