#include "tests/support/DisplayPresence.h"

#include <errno.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace orvex_test {

namespace {

const long OtherHost = -1;  // a name this check does not decide on
const long Malformed = -2;

// The display number of a local display name (":N", ":N.S", "unix:N"),
// OtherHost for another host, a protocol, a socket path or a number written
// in a way not read here, Malformed for a name the X library rejects too (no
// colon, no number, anything but a screen after it). tcpToo: the X library
// also tries TCP on localhost (":N" only).
long LocalNumber(const std::string& name, bool* tcpToo) {
    if (!name.empty() && name[0] == '/') return OtherHost;
    size_t colon = name.rfind(':');
    if (colon == std::string::npos) return Malformed;
    const std::string host = name.substr(0, colon);
    const char* at = name.c_str() + colon + 1;
    if (*at == ' ' || *at == '\t' || *at == '+' || *at == '-') return OtherHost;  // the library's strtoul takes these
    const char* digits = at;
    while (*at >= '0' && *at <= '9') at++;
    size_t length = size_t(at - digits);
    if (length == 0) return Malformed;
    if (*at == '.') {  // a screen, whose number may be left out
        at++;
        while (*at >= '0' && *at <= '9') at++;
    }
    if (*at) return Malformed;
    if (length > 9 || (!host.empty() && host != "unix")) return OtherHost;
    *tcpToo = host.empty();
    return std::stol(std::string(digits, length));
}

std::string ErrorText(int error) { return strerror(error); }

// Connects without waiting to the file or abstract socket at path: 0 when
// accepted, otherwise the error.
int ConnectUnix(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;  // an abstract name starts with a zero byte
    if (offset + path.size() + 1 > sizeof address.sun_path) return ENAMETOOLONG;
    memcpy(address.sun_path + offset, path.data(), path.size());
    socklen_t size = abstract ? socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size()) : sizeof address;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    int result = connect(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 ? 0 : errno;
    close(fd);
    return result;
}

// Nobody listening: the socket is missing, or no server holds it.
bool NobodyAtSocket(int error) { return error == ENOENT || error == ECONNREFUSED; }

// Whether nobody can accept at TCP port on any of localhost's addresses;
// why says what each refused with. An answer that has not come within a
// second counts as somebody.
bool NobodyAtLocalhost(int port, std::string* why) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* addresses = nullptr;
    int looked = getaddrinfo("localhost", std::to_string(port).c_str(), &hints, &addresses);
    if (looked != 0) {
        *why = std::string("localhost is not found (") + gai_strerror(looked) + ")";
        return true;  // the X library cannot reach it either
    }
    bool nobody = true;
    int error = ECONNREFUSED;
    for (addrinfo* a = addresses; a && nobody; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            error = errno;
            nobody = error == EAFNOSUPPORT;
            continue;
        }
        error = connect(fd, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
        if (error == EINPROGRESS) {
            pollfd wait = {fd, POLLOUT, 0};
            socklen_t size = sizeof error;
            if (poll(&wait, 1, 1000) != 1 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                error = EINPROGRESS;
        }
        close(fd);
        nobody = error == ECONNREFUSED || error == EADDRNOTAVAIL || error == ENETUNREACH;
    }
    freeaddrinfo(addresses);
    *why = "localhost port " + std::to_string(port) + " (" + ErrorText(error) + ")";
    return nobody;
}

}  // namespace

std::string DisplayNotThere(const char* display, const std::string& socketFolder) {
    if (!display || !*display) return "DISPLAY is not set";
    bool tcpToo = false;
    long number = LocalNumber(display, &tcpToo);
    if (number == Malformed) return std::string("\"") + display + "\" is not a display name";
    if (number == OtherHost) return "";
    // The X library's own order: the abstract socket, the file, then TCP.
    const std::string file = socketFolder + "/X" + std::to_string(number);
    if (!NobodyAtSocket(ConnectUnix(file, true))) return "";
    int error = ConnectUnix(file, false);
    if (!NobodyAtSocket(error)) return "";
    std::string why = "nothing listens on " + file + " (" + ErrorText(error) + ")";
    if (tcpToo) {
        std::string tcp;
        if (!NobodyAtLocalhost((6000 + number) & 0xffff, &tcp)) return "";  // the X library's port, 16 bits
        why += " nor on " + tcp;
    }
    return why;
}

}  // namespace orvex_test
