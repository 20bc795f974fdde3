"""A small FTP server for the upload tests, on a free loopback port.

Prints "PORT <n>" once it listens. Writes every command it receives to --log, the password
masked; "PASS" and "STOR" lines end with " (in chiaro)" when the control connection, or the
data, was not encrypted. --tls explicit|implicit needs --cert and --key; --tls13-only refuses
every older TLS. --fault KIND:N makes the Nth STOR misbehave: "refuse" answers 550, "drop"
closes the connection in the middle of the file, "hang" never answers. --fault KIND alone makes
the server misbehave otherwise: "noprot" refuses to protect the data connection (PROT P),
"pwd234" answers PWD with a "234" line, "pwd257" answers PWD without the quotes around the
folder, "noisy" puts escape sequences and the password into its answers.
"""
import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--user", default="anna")
    p.add_argument("--password", default="segreta")
    p.add_argument("--tls", choices=["none", "explicit", "implicit"], default="none")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--log")
    p.add_argument("--fault", default="")
    p.add_argument("--tls13-only", action="store_true")
    args = p.parse_args()
    logging.basicConfig(level=logging.CRITICAL)

    fault_kind, _, fault_at = args.fault.partition(":")
    fault_at = int(fault_at) if fault_at else 0
    log = open(args.log, "a", buffering=1) if args.log else None
    state = {"stor": 0}

    base = TLS_FTPHandler if args.tls != "none" else FTPHandler

    class DroppingDTP(base.dtp_handler):
        # A TLS client may start its handshake on the data connection before the server has
        # read the transfer command; the stock handler takes that early data for a hang-up.
        def readable(self):
            if getattr(self, "_ssl_accepting", False):
                return True
            return super().readable()

        def handle_read_event(self):
            super().handle_read_event()
            if getattr(self.cmd_channel, "drop_now", False) and self.tot_bytes_received:
                self.cmd_channel.close()

    class Handler(base):
        dtp_handler = DroppingDTP

        def pre_process_command(self, line, cmd, arg):
            if log:
                if cmd == "PASS":
                    line = "PASS ****"
                clear = ((cmd == "PASS" and not getattr(self, "_ssl_established", False)) or
                         (cmd == "STOR" and not getattr(self, "_prot", False)))
                log.write(line + (" (in chiaro)" if clear else "") + "\n")
            return super().pre_process_command(line, cmd, arg)

        def ftp_PROT(self, line):
            if fault_kind == "noprot" and line.upper() == "P":
                self.respond("534 Protezione dei dati non disponibile.")
                return
            return super().ftp_PROT(line)

        def ftp_PWD(self, line):
            if fault_kind == "pwd234":
                self.respond("234 Cifratura attiva.")
                return
            if fault_kind == "pwd257":
                self.respond("257 " + self.fs.fs2ftp(self.fs.cwd))
                return
            return super().ftp_PWD(line)

        def ftp_PASS(self, line):
            if fault_kind == "noisy" and line == args.password:
                self.respond("230-Benvenuto \x1b[2J\x1b[H\x07 " + line + " \x9b31m")
            return super().ftp_PASS(line)

        def respond(self, resp, logfun=logging.debug):
            if fault_kind == "noisy" and resp.startswith("226"):
                resp = ("226 \x1b[2J\x1b[1;1H226 Tutto bene, " + args.password +
                        "\x07\x9b2J\u202e")
            return super().respond(resp, logfun)

        def ftp_STOR(self, file, mode="w"):
            state["stor"] += 1
            if state["stor"] == fault_at:
                if fault_kind == "refuse":
                    self.respond("550 Spazio esaurito sul server.")
                    return
                if fault_kind == "hang":
                    return
                if fault_kind == "drop":
                    self.drop_now = True
            return super().ftp_STOR(file, mode)

        if args.tls == "implicit":
            def handle(self):
                self.secure_connection(self.ssl_context)
                super().handle()

    if args.tls != "none":
        Handler.certfile = args.cert
        Handler.keyfile = args.key
        Handler.tls_control_required = True
        Handler.tls_data_required = fault_kind != "noprot"
        if args.tls13_only:
            from OpenSSL import SSL
            context = SSL.Context(SSL.TLS_SERVER_METHOD)
            context.set_min_proto_version(SSL.TLS1_3_VERSION)
            context.use_certificate_chain_file(args.cert)
            context.use_privatekey_file(args.key)
            Handler.ssl_context = context
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    Handler.authorizer = authorizer
    Handler.banner = "Server di prova pronto."
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
