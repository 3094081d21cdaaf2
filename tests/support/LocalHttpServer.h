// A small HTTP server on 127.0.0.1 for tests: it listens on a free port the
// system picks, answers GET requests from a table of paths (body, status,
// media type, an optional delay), and records the paths asked for, in order.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Runs one accepting thread and one worker thread per connection, so a slow response does not hold
// up other requests. The constructor returns once the socket is listening, and routes may be added
// before or after that through serve. Each worker reads one request, records its path, copies the
// matching response under the shared mutex, then waits and sends without the lock. The destructor
// stops the accepting thread first and then joins the workers.
class LocalHttpServer {
public:
    // Filled by position in serve and answer (body, status, media type), so the order of the
    // fields matters; delay then stays zero.
    struct Response {
        std::string body;
        int status = 200;
        std::string contentType = "application/octet-stream";
        std::chrono::milliseconds delay{0};
    };

    LocalHttpServer() {
        // Requests to this server never go through a proxy the environment names.
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0) {
            throw std::runtime_error("the test server cannot listen on 127.0.0.1");
        }
        // Port 0 let the system choose, so the real port has to be read back from the socket.
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last: port_ is set before any other thread runs and does not change afterwards,
        // so it is read without the lock.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    ~LocalHttpServer() {
        // Set before the shutdown, so that when accept4 fails in acceptLoop the loop sees the flag
        // and returns instead of trying again.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        // Must come before the swap below: once the acceptor has ended, no new worker can be added
        // to workers_.
        acceptor_.join();
        // Joined outside the lock: a worker may still be reading the routes.
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        for (std::thread& worker : workers) worker.join();
    }

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string address(const std::string& path) const { return base() + path; }

    void serve(const std::string& path, Response response) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(response);
    }
    void serve(const std::string& path, std::string body, std::string contentType) {
        serve(path, Response{std::move(body), 200, std::move(contentType)});
    }

    // The paths asked for so far, in the order the requests came.
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Counts exact matches in the copy that requests() returns. That call takes mutex_, which is
    // not recursive, so it must not be held here.
    int requestCount(const std::string& path) const {
        int count = 0;
        for (const std::string& asked : requests()) count += asked == path;
        return count;
    }

private:
    void acceptLoop() {
        while (!stopping_) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                if (stopping_) return;
                continue;
            }
            // A client that connects and never asks must not hold the
            // teardown's join forever.
            const timeval patience{5, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
            std::lock_guard lock(mutex_);
            // Finished threads stay in workers_ until the destructor joins them.
            workers_.emplace_back([this, connection] { answer(connection); });
        }
    }

    void answer(int connection) {
        std::string request;
        char buffer[4096];
        // Searches the whole text each time, so a blank line split between two reads is still
        // found. The size is tested before a read, so the text can reach 65535 + 4096 bytes.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            // Zero means the client closed its side; a negative result includes the five-second
            // timeout. Whatever arrived is still parsed and recorded.
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // For "GET /a.png HTTP/1.1" the spaces are at 3 and 10, giving substr(4, 6), "/a.png". A
        // query string stays part of the path; without two spaces the path is empty.
        const std::size_t start = request.find(' ');
        const std::size_t end = request.find(' ', start + 1);
        const std::string path = start == std::string::npos || end == std::string::npos
                                     ? std::string()
                                     : request.substr(start + 1, end - start - 1);
        Response response{"not found", 404, "text/plain"};
        {
            // Recorded before the reply goes out, so a client holding its reply can count on
            // finding its path in requests().
            std::lock_guard lock(mutex_);
            requests_.push_back(path);
            if (auto found = routes_.find(path); found != routes_.end()) response = found->second;
        }
        // Sleeps in 10 ms steps so that teardown can cut a long delay short. A delay of 25 ms
        // takes three steps, about 30 ms.
        for (auto waited = std::chrono::milliseconds(0); waited < response.delay && !stopping_;
             waited += std::chrono::milliseconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::string head = "HTTP/1.1 " + std::to_string(response.status) +
                                 " Test\r\nContent-Type: " + response.contentType +
                                 "\r\nContent-Length: " + std::to_string(response.body.size()) +
                                 "\r\nConnection: close\r\n\r\n";
        sendAll(connection, head + response.body);
        ::shutdown(connection, SHUT_WR);
        ::close(connection);
    }

    static void sendAll(int connection, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished
            // client into an error return instead of a SIGPIPE that would end the test process.
            const ssize_t step =
                ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (step <= 0) return;
            sent += static_cast<std::size_t>(step);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    // Atomic because the acceptor and the workers read it without the lock.
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    // Guards workers_, routes_ and requests_; mutable so that the const requests() can lock it.
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::map<std::string, Response> routes_;
    std::vector<std::string> requests_;
};
