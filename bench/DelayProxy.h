// A slow link on loopback: a TCP proxy that holds every piece of data for a fixed delay in each
// direction before passing it on, so that a round trip costs twice the delay. It listens on one
// loopback address and forwards each port to the same port of another (the server's), so an FTP
// server that names the proxy's address in its passive answers gets its data connections
// through the proxy too. A new connection costs its handshake's round trip as well: nothing the
// client sends reaches the server before a real link would have carried it there. Runs on a
// thread of its own until the object goes.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace talvena::bench {

class DelayProxy {
public:
    // Listens on `listenAddress` at each of `ports` and forwards to `targetAddress` at the same
    // port. Throws when a port cannot be listened on.
    DelayProxy(const std::string& listenAddress, const std::string& targetAddress,
               const std::vector<int>& ports, std::chrono::milliseconds delay);
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

private:
    void Run();

    std::string m_target;
    std::chrono::milliseconds m_delay;
    std::vector<int> m_listeners; // sockets
    std::vector<int> m_ports;     // their ports, in the same order
    int m_wake[2] = {-1, -1};     // a pipe that ends the thread
    std::thread m_thread;
};

} // namespace talvena::bench
