#pragma once
// Where --out writes: never one of the gadget's own files or a special file,
// and always whole, through a new file beside the target renamed into place.
#include <fstream>
#include <string>

namespace pendolux::stats {

// Why the target may not be written (German, for standard error); empty when
// it may. The log being read is one of the gadget's own files.
std::string out_refusal(const std::string& target, const std::string& log_path);

// The cause of a failed open or write, from errno, in German.
std::string write_error_reason(int error_number);

class OutFile {
public:
    explicit OutFile(std::string target);
    ~OutFile();  // an uncommitted new file is removed
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    // Empty when the new file is open for writing, otherwise why not.
    const std::string& error() const { return error_; }
    std::ostream& stream() { return stream_; }
    // Puts the written file in place of the target; empty when done, else why not.
    std::string commit();

private:
    std::string target_;
    std::string fresh_;
    std::ofstream stream_;
    std::string error_;
    bool committed_ = false;
};

}  // namespace pendolux::stats
