// Files that are not regular files, made for tests of the readers that must
// refuse them: a named pipe, a socket and a device (a link to /dev/null).
//
//   orvex_test::SpecialFile pipe(orvex_test::SpecialFile::Pipe, data + "/Settings.Xml");
//   ASSERT_TRUE(pipe.Made()) << pipe.Name();
//   EXPECT_FALSE(LoadFile(...));
//   EXPECT_FALSE(pipe.ReaderWaited());
//
// A pipe comes with a safety net: should a reader open it and wait for a
// writer (the fault such a test looks for), a thread opens it for writing
// once a generous ceiling has passed, and again while the guard lives, so
// the reader sees an empty file, the test ends and ReaderWaited fails it
// instead of the run hanging for ever. The ceiling is never reached by a
// reader that refuses the pipe, however slow the machine.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace orvex_test {

class SpecialFile {
public:
    enum Kind { Pipe, Socket, Device };
    static constexpr Kind kAll[] = {Pipe, Socket, Device};

    SpecialFile(Kind kind, const std::string& path, int ceilingSeconds = 60);
    // Stops the safety net; the file stays (the test's data folder goes).
    ~SpecialFile();
    SpecialFile(const SpecialFile&) = delete;
    SpecialFile& operator=(const SpecialFile&) = delete;

    bool Made() const { return m_Made; }
    const std::string& Path() const { return m_Path; }
    const char* Name() const;  // "pipe", "socket", "device"
    // True when a reader opened the pipe and waited for a writer.
    bool ReaderWaited() const { return m_Unblocked; }

private:
    void Watch(int ceilingSeconds);

    std::string m_Path;
    Kind m_Kind;
    bool m_Made = false;
    std::atomic<bool> m_Unblocked{false};
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stop = false;
    std::thread m_Watcher;
};

}  // namespace orvex_test
