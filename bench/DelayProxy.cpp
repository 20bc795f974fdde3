/*
 * Runs the proxy's event loop on one thread: each turn one poll over the wake pipe, the listening
 * sockets and every live connection drives accepting, reading and delivering. Each accepted client
 * is paired at once with a connect to the target at the same port, and the two sockets make a
 * Connection whose up and down Directions use them in opposite roles. What is read is queued as
 * Pieces, stamped with a due time worked out from the connection's opening and the delay, and sent
 * once due. End of stream and errors travel as Pieces too, so they arrive late and in order with
 * the data.
 */
#include "DelayProxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <list>
#include <stdexcept>

namespace talvena::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Throws when `ip` is not a dotted IPv4 address; the port is stored in network order.
sockaddr_in Address(const std::string& ip, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    if (inet_pton(AF_INET, ip.c_str(), &a.sin_addr) != 1)
        throw std::runtime_error("not an IPv4 address: " + ip);
    return a;
}

void NonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// What one side sent, held until it is due on the other side.
struct Piece {
    // End stands for a read of zero bytes and Reset for a failed read; neither carries bytes.
    enum Kind { Data, End, Reset } kind = Data;
    // Left at the clock's epoch until the stamping pass in Run sets it, which is how that pass
    // tells new pieces from stamped ones.
    Clock::time_point due;
    std::string bytes;
    // How much of `bytes` a partial send already passed on; the piece stays at the front until
    // this reaches the size.
    std::size_t written = 0;
};

// One direction of a connection: read from `from`, written to `to`.
struct Direction {
    int from = -1, to = -1;
    std::deque<Piece> held;
    bool ended = false;     // `from` said it sends no more
    bool delivered = false; // and `to` was told so
};

struct Connection {
    Clock::time_point opened;
    Direction up, down; // client to server, server to client
    bool closed = false;

    // `up` and `down` share the same two sockets, so closing up's pair closes both directions; the
    // flag keeps a second call from closing them again.
    void Close() {
        if (closed) return;
        ::close(up.from);
        ::close(up.to);
        closed = true;
    }
};

} // namespace

DelayProxy::DelayProxy(const std::string& listenAddress, const std::string& targetAddress,
                       const std::vector<int>& ports, std::chrono::milliseconds delay)
    : m_target(targetAddress), m_delay(delay), m_ports(ports) {
    for (const int port : ports) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        const sockaddr_in a = Address(listenAddress, port);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(fd, 64) != 0) {
            ::close(fd);
            // Closes the listeners opened for earlier ports before throwing, so a failed
            // construction leaves none of them open.
            for (const int open : m_listeners)
                ::close(open);
            throw std::runtime_error("cannot listen on " + listenAddress + ":" +
                                     std::to_string(port));
        }
        m_listeners.push_back(fd);
    }
    if (::pipe2(m_wake, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // The thread starts last, once every listener and the pipe exist, since Run reads them without
    // a lock.
    m_thread = std::thread([this] { Run(); });
}

DelayProxy::~DelayProxy() {
    const char stop = 0;
    // The single byte makes poll report the pipe's read end, which Run takes as the order to
    // return; a failed write is ignored.
    if (::write(m_wake[1], &stop, 1) != 1) {
    }
    // Joined before the descriptors are closed, so the loop never polls a closed socket.
    m_thread.join();
    for (const int fd : m_listeners)
        ::close(fd);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void DelayProxy::Run() {
    std::list<Connection> connections;
    const auto d = m_delay;
    for (;;) {
        const auto now = Clock::now();
        // Slot 0 is the pipe and slots 1 to the listener count are the listeners; the slots after
        // them match `roles` one to one.
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}};
        for (const int fd : m_listeners)
            fds.push_back({fd, POLLIN, 0});
        // Which direction each further pollfd reads from, or writes to.
        std::vector<std::pair<Direction*, bool /*write*/>> roles;
        auto next = Clock::time_point::max();
        for (Connection& c : connections)
            for (Direction* dir : {&c.up, &c.down}) {
                if (!dir->ended) {
                    fds.push_back({dir->from, POLLIN, 0});
                    roles.push_back({dir, false});
                }
                if (!dir->held.empty()) {
                    // A piece not yet due adds no write slot but shortens the poll's timeout
                    // instead.
                    if (dir->held.front().due <= now) {
                        fds.push_back({dir->to, POLLOUT, 0});
                        roles.push_back({dir, true});
                    } else {
                        next = std::min(next, dir->held.front().due);
                    }
                }
            }
        int timeout = -1;
        if (next != Clock::time_point::max())
            timeout = int(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) return;
        if (fds[0].revents) return;

        const auto at = Clock::now();
        for (std::size_t i = 0; i < m_listeners.size(); ++i) {
            if (!fds[i + 1].revents) continue;
            const int client = ::accept4(m_listeners[i], nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in a = Address(m_target, m_ports[i]);
            // On loopback the connection is made (or refused) at once.
            if (::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
                // A zero linger makes the close send a reset, so the client sees the refusal as it
                // would from the server itself.
                const linger reset{1, 0};
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                ::close(client);
                ::close(server);
                continue;
            }
            // Set only after the blocking connect has finished.
            NonBlocking(client);
            NonBlocking(server);
            // A link passes each piece on as it comes; Nagle's wait for an acknowledgement,
            // which the peer may hold back for 40 ms, is no part of it.
            const int on = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            // A std::list keeps the Direction pointers held in `roles` valid while new connections
            // are appended.
            Connection& c = connections.emplace_back();
            c.opened = at;
            c.up.from = client;
            c.up.to = server;
            c.down.from = server;
            c.down.to = client;
        }

        for (std::size_t r = 0; r < roles.size(); ++r) {
            const pollfd& p = fds[1 + m_listeners.size() + r];
            if (!p.revents) continue;
            Direction& dir = *roles[r].first;
            // Write slots are not acted on here; the delivery pass below sends whatever is due.
            if (roles[r].second) continue; // written below, once due
            char buffer[65536];
            const ssize_t n = ::recv(dir.from, buffer, sizeof buffer, 0);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            Piece piece;
            piece.kind = n > 0 ? Piece::Data : n == 0 ? Piece::End : Piece::Reset;
            if (n > 0) piece.bytes.assign(buffer, std::size_t(n));
            dir.held.push_back(std::move(piece));
            // An ended direction is not read again, so its End or Reset is the last piece queued.
            if (n <= 0) dir.ended = true;
        }
        // Stamp what was just read with when it reaches the other side. The server sees a new
        // connection one delay after the client made it, and the client may send only once
        // the answer to its handshake is back: what it sent earlier waits for that.
        for (Connection& c : connections) {
            const auto serverKnows = c.opened + d, clientKnows = c.opened + 2 * d;
            for (Piece& piece : c.up.held)
                if (piece.due == Clock::time_point{}) piece.due = std::max(at, clientKnows) + d;
            for (Piece& piece : c.down.held)
                if (piece.due == Clock::time_point{}) piece.due = std::max(at, serverKnows) + d;
        }

        // Deliver what is due.
        const auto deliverAt = Clock::now();
        for (Connection& c : connections) {
            for (Direction* dir : {&c.up, &c.down}) {
                while (!c.closed && !dir->held.empty() && dir->held.front().due <= deliverAt) {
                    Piece& piece = dir->held.front();
                    if (piece.kind == Piece::End) {
                        ::shutdown(dir->to, SHUT_WR);
                        dir->delivered = true;
                        dir->held.pop_front();
                        continue;
                    }
                    if (piece.kind == Piece::Reset) {
                        // A reset read from one side is passed on as a reset to the other, then
                        // the whole connection goes.
                        const linger reset{1, 0};
                        ::setsockopt(dir->to, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                        c.Close();
                        break;
                    }
                    const ssize_t n = ::send(dir->to, piece.bytes.data() + piece.written,
                                             piece.bytes.size() - piece.written, MSG_NOSIGNAL);
                    if (n < 0) {
                        if (errno == EAGAIN || errno == EINTR) break;
                        const linger reset{1, 0};
                        ::setsockopt(dir->from, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                        c.Close();
                        break;
                    }
                    piece.written += std::size_t(n);
                    // A partial send leaves the rest for a later turn, when the socket polls
                    // writable again.
                    if (piece.written < piece.bytes.size()) break;
                    dir->held.pop_front();
                }
            }
            // The connection ends only once both directions have passed their end of stream on.
            if (!c.closed && c.up.delivered && c.down.delivered) c.Close();
        }
        // Erased after the pass; `roles` is rebuilt next turn, so it never points into them.
        connections.remove_if([](const Connection& c) { return c.closed; });
    }
}

} // namespace talvena::bench
