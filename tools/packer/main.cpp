#include "packer/ContentFolder.h"

// kelvos-packer CONTENT_DIR OUT_DIR: turns the content's text files into what the client loads.

#include "packer/Packer.h"

int main(int argumentCount, char** arguments) {
    using namespace kelvos::packer;
    if (argumentCount != 3) {
        fmt::print(stderr, "usage: kelvos-packer CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    Diagnostics diagnostics;
    const Package::FileSet files = Pack(ContentFolder(arguments[1]), diagnostics);
    if (!diagnostics.Failed()) {
        WriteFiles(files, arguments[2], diagnostics);
    }
    for (const std::string& message : diagnostics.Messages()) {
        fmt::print(stderr, "{}\n", message);
    }
    return diagnostics.Failed() ? 1 : 0;
}
