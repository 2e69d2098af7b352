#pragma once

namespace kelvos::packer {

// A place in the content folder. Line 0 stands for the file as a whole.
struct Where {
    std::string file;
    int line = 0;

    std::string ToString() const;
};

// A mistake in the content. It gives up the asset being built; the packer goes on with the next.
class ContentError final : public std::runtime_error {
public:
    ContentError(const Where& where, const std::string& message);
};

// Collects every mistake of one run, so that an author sees them all at once.
class Diagnostics {
public:
    void Error(const Where& where, const std::string& message);

    // Runs one unit of work and records the ContentError that ends it, if any. True on success.
    bool Attempt(const std::function<void()>& work);

    bool Failed() const { return !messages.empty(); }

    // "file:line: error: text", without repeats, in the order found.
    const std::vector<std::string>& Messages() const { return messages; }

private:
    void Record(std::string message);

    std::vector<std::string> messages;
};

}  // namespace kelvos::packer
