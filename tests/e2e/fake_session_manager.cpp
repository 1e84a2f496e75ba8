// A minimal X session manager (XSMP over ICE) for the end-to-end tests: it
// takes clients, on SIGUSR2 asks them to save as a desktop does when it keeps
// the session (SaveYourself without shutdown), and on SIGUSR1 ends the session
// as a desktop does at logout (SaveYourself with shutdown, then Die). Prints
// its address first, then one line per client event, so a test can follow.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Set by the SIGUSR1 handler and read by the main loop, which then starts the logout sequence;
// sig_atomic_t keeps the handler's store whole.
volatile std::sig_atomic_t end_requested = 0;
// Set by the SIGUSR2 handler; the main loop clears it after sending one round of save requests.
volatile std::sig_atomic_t checkpoint_requested = 0;
// Once true the session is ending: no more checkpoints are sent, and each client's
// SaveYourselfDone is answered with Die.
bool ending = false;
// Every registered client in order of registration; both the checkpoint and the logout send their
// requests to each of them.
std::vector<SmsConn> clients;

// Flushes after each line so a test reading the pipe sees each event as it happens, not when the
// buffer fills.
void say(const char* what) {
    std::printf("%s\n", what);
    std::fflush(stdout);
}

// Gives every client a fresh id, whatever id it had before; both strings are freed here, since the
// id is only needed for the reply.
Status register_client(SmsConn connection, SmPointer, char* previous_id) {
    char* id = SmsGenerateClientID(connection);
    SmsRegisterClientReply(connection, id);
    std::free(id);
    std::free(previous_id);
    clients.push_back(connection);
    say("registered");
    return 1;
}

// During a logout the end of a save is the point to tell the client to die; a checkpoint only
// reports the result.
void save_yourself_done(SmsConn connection, SmPointer, Bool success) {
    say(success ? "saved" : "save failed");
    if (ending) SmsDie(connection);
}

// Interaction is granted at once, and phase 2 of a save likewise; a client's own request to save
// is ignored, so only the signals start saves.
void interact_request(SmsConn connection, SmPointer, int) { SmsInteract(connection); }
void interact_done(SmsConn, SmPointer, Bool) {}
void save_yourself_request(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void save_yourself_phase2_request(SmsConn connection, SmPointer) { SmsSaveYourselfPhase2(connection); }

// Shutdown negotiation is turned off so the ICE connection closes at once instead of waiting for
// the other side to agree.
void close_connection(SmsConn connection, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(connection);
    SmsCleanUp(connection);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    say("closed");
}

// The manager keeps no properties: what a client sets or deletes is freed straight away, and a
// query returns an empty list.
void set_properties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
    std::free(properties);
}
void delete_properties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}
void get_properties(SmsConn connection, SmPointer) { SmsReturnProperties(connection, 0, nullptr); }

// The mask names every callback set below, and returning 1 accepts each client that connects.
Status new_client(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    callbacks->register_client.callback = register_client;
    callbacks->interact_request.callback = interact_request;
    callbacks->interact_done.callback = interact_done;
    callbacks->save_yourself_request.callback = save_yourself_request;
    callbacks->save_yourself_phase2_request.callback = save_yourself_phase2_request;
    callbacks->save_yourself_done.callback = save_yourself_done;
    callbacks->close_connection.callback = close_connection;
    callbacks->set_properties.callback = set_properties;
    callbacks->delete_properties.callback = delete_properties;
    callbacks->get_properties.callback = get_properties;
    return 1;
}

// A client that ends without a word is dropped, not the manager with it.
void ignore_io_error(IceConn) {}

// The tests' clients bring no ICE authority: every local client is taken.
Bool take_any_host(char*) { return True; }

}  // namespace

// Prints the listening address first, then polls until the session has ended and every connection
// is gone.
int main() {
    char error[256] = {};
    // Host-based authentication takes the place of ICE authority: take_any_host lets every host
    // in, and it is set again on each listener below.
    if (!SmsInitialize("pendolux-tests", "1.0", new_client, nullptr, take_any_host, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int listener_count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listener_count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listener_count; ++i) IceSetHostBasedAuthProc(listeners[i], take_any_host);
    char* address = IceComposeNetworkIdList(listener_count, listeners);
    say(address);
    std::free(address);
    // Captureless lambdas convert to plain signal handlers; they only raise flags, which the loop
    // sees within its 100 ms poll timeout.
    std::signal(SIGUSR1, [](int) { end_requested = 1; });
    std::signal(SIGUSR2, [](int) { checkpoint_requested = 1; });
    IceSetIOErrorHandler(ignore_io_error);

    std::vector<IceConn> connections;
    // Before the end this loop runs for good; once ending, it stops as soon as the last client
    // connection has gone.
    while (!ending || !connections.empty()) {
        if (checkpoint_requested != 0 && !ending) {
            checkpoint_requested = 0;
            // Checkpoint: local save, no shutdown, no interaction, so clients save and keep
            // running.
            for (SmsConn client : clients) SmsSaveYourself(client, SmSaveLocal, False, SmInteractStyleNone, False);
            say("checkpoint");
        }
        if (end_requested != 0 && !ending) {
            ending = true;
            // Logout: save both local and global state with shutdown set and any interaction
            // allowed; the Die follows in save_yourself_done.
            for (SmsConn client : clients) SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
            say("ending");
            // With no client there is nobody to wait for, so the manager exits at once.
            if (clients.empty()) break;
        }
        // The pollfd list is rebuilt on each pass: listeners first, then the open client
        // connections.
        std::vector<pollfd> watched;
        for (int i = 0; i < listener_count; ++i)
            watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn connection : connections) watched.push_back({IceConnectionNumber(connection), POLLIN, 0});
        // A timeout or an interrupted poll goes round again, where pending signal flags are
        // handled.
        if (poll(watched.data(), watched.size(), 100) <= 0) continue;
        for (int i = 0; i < listener_count; ++i) {
            if ((watched[static_cast<std::size_t>(i)].revents & POLLIN) == 0) continue;
            IceAcceptStatus status{};
            IceConn connection = IceAcceptConnection(listeners[i], &status);
            if (connection == nullptr) continue;
            // Runs the ICE connection setup to its end before the connection is kept or refused.
            while (IceConnectionStatus(connection) == IceConnectPending)
                IceProcessMessages(connection, nullptr, nullptr);
            if (IceConnectionStatus(connection) == IceConnectAccepted)
                connections.push_back(connection);
            else
                IceCloseConnection(connection);
        }
        // Connections with no event are kept as they are; the others have their messages
        // processed, which may run the callbacks above.
        std::vector<IceConn> still_open;
        for (std::size_t i = 0; i < connections.size(); ++i) {
            const pollfd& fd = watched[static_cast<std::size_t>(listener_count) + i];
            if ((fd.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                still_open.push_back(connections[i]);
                continue;
            }
            switch (IceProcessMessages(connections[i], nullptr, nullptr)) {
            case IceProcessMessagesSuccess: still_open.push_back(connections[i]); break;
            // A client that vanished without closing: reported as gone and closed here.
            case IceProcessMessagesIOError:
                say("gone");
                IceCloseConnection(connections[i]);
                break;
            // ICE closed the connection while processing it, so it is only dropped from the list.
            case IceProcessMessagesConnectionClosed: break;
            }
        }
        connections = still_open;
    }
    IceFreeListenObjs(listener_count, listeners);
    return 0;
}
