"""A small SFTP server for the upload tests, on a free loopback port.

The host key is read from --host-key, or made there (ed25519) when the file is missing.
Prints "PORT <n> FINGERPRINT <SHA256:...> PUBLIC <type> <base64>" once it listens. The
SFTP root is --root, so the login lands in "/" there. With --max-logins N a login beyond N
connections at once is refused.
"""
import argparse
import asyncio
import os
import sys
import warnings

warnings.filterwarnings("ignore")
import asyncssh  # noqa: E402


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--user", default="anna")
    p.add_argument("--password", default="segreta")
    p.add_argument("--host-key", required=True)
    p.add_argument("--max-logins", type=int, default=0)
    args = p.parse_args()

    if os.path.exists(args.host_key):
        key = asyncssh.read_private_key(args.host_key)
    else:
        key = asyncssh.generate_private_key("ssh-ed25519")
        key.write_private_key(args.host_key)

    open_connections = set()

    class Server(asyncssh.SSHServer):
        def connection_made(self, conn):
            self.conn = conn
            open_connections.add(self)

        def connection_lost(self, exc):
            open_connections.discard(self)

        def begin_auth(self, username):
            return True

        def password_auth_supported(self):
            return True

        def validate_password(self, username, password):
            if args.max_logins and len(open_connections) > args.max_logins:
                return False
            return username == args.user and password == args.password

    async def serve():
        server = await asyncssh.create_server(
            Server, "127.0.0.1", 0, server_host_keys=[key],
            sftp_factory=lambda chan: asyncssh.SFTPServer(chan, chroot=args.root))
        port = server.sockets[0].getsockname()[1]
        public = key.export_public_key("openssh").decode().split()
        print("PORT %d FINGERPRINT %s PUBLIC %s %s"
              % (port, key.get_fingerprint("sha256"), public[0], public[1]), flush=True)
        await asyncio.Future()

    asyncio.run(serve())


if __name__ == "__main__":
    sys.exit(main())
