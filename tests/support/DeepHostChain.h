#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

namespace testsupport {

// A chain of directories far deeper than a host path can name ("level0/level1/..."), made, read and
// removed one level at a time through the descriptor of the level above.
class DeepHostChain {
public:
    static std::string levelName(int level) { return "level" + std::to_string(level); }

    // The phone path of the directory `levels` down, from the chain's top.
    static std::u16string phonePath(int levels)
    {
        std::u16string path;
        for (int level = 0; level < levels; ++level) {
            const std::string name = levelName(level);
            path += (level == 0 ? u"" : u"/") + std::u16string(name.begin(), name.end());
        }
        return path;
    }

    // An open descriptor, closed when it goes.
    class Fd {
    public:
        explicit Fd(int descriptor = -1) noexcept : descriptor_(descriptor) {}
        ~Fd()
        {
            if (descriptor_ >= 0)
                ::close(descriptor_);
        }
        Fd(Fd&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
        Fd& operator=(Fd&& other) noexcept
        {
            std::swap(descriptor_, other.descriptor_);
            return *this;
        }
        int get() const noexcept { return descriptor_; }
        explicit operator bool() const noexcept { return descriptor_ >= 0; }

    private:
        int descriptor_;
    };

    // Makes `levels` directories below `top`; false when the host refused one.
    static bool make(const std::filesystem::path& top, int levels)
    {
        Fd current(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        for (int level = 0; current && level < levels; ++level) {
            if (::mkdirat(current.get(), levelName(level).c_str(), 0755) != 0)
                return false;
            current = Fd(::openat(current.get(), levelName(level).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        }
        return static_cast<bool>(current);
    }

    // The directory `levels` down, opened one level at a time.
    static Fd open(const std::filesystem::path& top, int levels)
    {
        Fd current(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        for (int level = 0; level < levels && current; ++level)
            current = Fd(::openat(current.get(), levelName(level).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return current;
    }

    // The text of file `name` of `directory`, or "<missing>".
    static std::string read(const Fd& directory, const std::string& name)
    {
        const Fd file(::openat(directory.get(), name.c_str(), O_RDONLY | O_CLOEXEC));
        std::string text(100, '\0');
        const ssize_t got = file ? ::read(file.get(), text.data(), text.size()) : -1;
        if (got < 0)
            return "<missing>";
        text.resize(static_cast<std::size_t>(got));
        return text;
    }

    static bool write(const Fd& directory, const std::string& name, const std::string& text)
    {
        const Fd file(::openat(directory.get(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        return file && ::write(file.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    // Removes the chain from the bottom up, with the files in it; whatever is beside the chain's top stays.
    static void remove(const std::filesystem::path& top, int levels)
    {
        Fd current = open(top, levels);
        for (int level = levels - 1; current && level >= 0; --level) {
            removeFiles(current);
            Fd parent(::openat(current.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (!parent)
                return;
            (void)::unlinkat(parent.get(), levelName(level).c_str(), AT_REMOVEDIR);
            current = std::move(parent);
        }
    }

private:
    static void removeFiles(const Fd& directory)
    {
        for (const char* name : {"leaf.txt", "new.txt", "zz.txt"})
            (void)::unlinkat(directory.get(), name, 0);
    }
};

} // namespace testsupport
