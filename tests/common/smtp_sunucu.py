#!/usr/bin/python3
"""A small SMTP server for tests (aiosmtpd): STARTTLS with a fresh self-signed certificate and
login required, or plain text only with --duz. Every message is written to <dir>/ileti-N.eml and
its envelope to <dir>/ileti-N.zarf. Prints "READY <port>" once it listens; ends when stdin closes."""
import argparse
import os
import socket
import ssl
import subprocess
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

ap = argparse.ArgumentParser()
ap.add_argument("--dir", required=True)
ap.add_argument("--user", default="")
ap.add_argument("--password", default="")
ap.add_argument("--duz", action="store_true", help="no STARTTLS offered")
a = ap.parse_args()


class Handler:
    def __init__(self):
        self.n = 0

    async def handle_DATA(self, server, session, envelope):
        self.n += 1
        base = os.path.join(a.dir, "ileti-%d" % self.n)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(base + ".zarf", "w") as f:
            f.write("FROM %s\n" % envelope.mail_from)
            for r in envelope.rcpt_tos:
                f.write("TO %s\n" % r)
            f.write("TLS %s\n" % ("1" if session.ssl else "0"))
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and \
        auth_data.login.decode() == a.user and auth_data.password.decode() == a.password
    return AuthResult(success=ok)


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    p = s.getsockname()[1]
    s.close()
    return p


params = {}
if not a.duz:
    cert = os.path.join(a.dir, "sunucu.pem")
    key = os.path.join(a.dir, "sunucu.key")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True)
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)
    params = dict(tls_context=ctx, require_starttls=True, authenticator=authenticator,
                  auth_required=True, auth_require_tls=True)
else:
    params = dict(authenticator=authenticator, auth_required=True, auth_require_tls=False)

port = free_port()
controller = Controller(Handler(), hostname="127.0.0.1", port=port, **params)
controller.start()
print("READY %d" % port, flush=True)
try:
    sys.stdin.read()
finally:
    controller.stop()
