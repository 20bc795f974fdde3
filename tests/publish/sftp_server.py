"""A small SFTP server for the upload tests, on a free loopback port.

The host key is read from --host-key, or made there (ed25519) when the file is missing.
Prints "PORT <n> FINGERPRINT <SHA256:...> PUBLIC <type> <base64>" once it listens. The
SFTP root is --root, so the login lands in "/" there.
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
    args = p.parse_args()

    if os.path.exists(args.host_key):
        key = asyncssh.read_private_key(args.host_key)
    else:
        key = asyncssh.generate_private_key("ssh-ed25519")
        key.write_private_key(args.host_key)

    class Server(asyncssh.SSHServer):
        def begin_auth(self, username):
            return True

        def password_auth_supported(self):
            return True

        def validate_password(self, username, password):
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
