#pragma once
// log.dat opened for the reader: a regular file only, so that a FIFO or a
// device given as --log cannot feed the reader for ever.
#include <fstream>
#include <memory>
#include <string>

#include "core/history/log_reader.h"

namespace pendolux::stats {

class LogFile {
public:
    // Empty error when the file is open.
    explicit LogFile(const std::string& path);
    const std::string& error() const { return error_; }
    history::ByteSource source();

private:
    std::unique_ptr<std::ifstream> stream_;
    std::string error_;
};

}  // namespace pendolux::stats
