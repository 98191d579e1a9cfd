#!/usr/bin/python3
"""A small FTP server for tests (pyftpdlib): serves --dir read-only to one user, passive mode.
Prints "READY <port>" once it listens; ends when stdin closes."""
import argparse
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

ap = argparse.ArgumentParser()
ap.add_argument("--dir", required=True)
ap.add_argument("--user", required=True)
ap.add_argument("--password", required=True)
a = ap.parse_args()

auth = DummyAuthorizer()
auth.add_user(a.user, a.password, a.dir, perm="elr")
handler = FTPHandler
handler.authorizer = auth
handler.banner = "test"
handler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), handler)
print("READY %d" % server.address[1], flush=True)
threading.Thread(target=lambda: (sys.stdin.read(), server.close_all()), daemon=True).start()
try:
    server.serve_forever(timeout=0.2, blocking=True, handle_exit=True)
except Exception:
    pass
