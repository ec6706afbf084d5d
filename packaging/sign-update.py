#!/usr/bin/env python3
"""Signs an update package for the host's updater and writes the manifest that offers it.

The package is the new host executable. Its minisign signature carries a trusted comment with the
field "version:<version>", which the updater matches against the manifest's version, so a package
signed for one version cannot be offered as another. The secret key stays wherever the packager
keeps it; only the package, its signature and the manifest are written to the output folder.
"""

import argparse
import base64
import datetime
import ipaddress
import json
import pathlib
import re
import shutil
import subprocess
import sys
import time
import urllib.parse

PLATFORM = "linux-x86_64"
MANIFEST_NAME = "latest.json"
# Semantic versions, as the updater orders them; no spaces or tabs can end up in the comment.
VERSION = re.compile(
    r"(0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*)"
    r"(-[0-9A-Za-z-]+(\.[0-9A-Za-z-]+)*)?(\+[0-9A-Za-z-]+(\.[0-9A-Za-z-]+)*)?"
)


class Refusal(Exception):
    pass


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("package", type=pathlib.Path, help="the new host executable")
    parser.add_argument("--secret-key", required=True, type=pathlib.Path, help="minisign secret key file")
    parser.add_argument("--public-key", type=pathlib.Path, help="checks the new signature with this key")
    parser.add_argument("--version", required=True, help="the package's version, such as 0.2.57")
    parser.add_argument("--base-url", required=True, help="address of the folder the package is served from")
    parser.add_argument("--notes", default="", help='release notes, items separated by ";"')
    parser.add_argument("--out", required=True, type=pathlib.Path, help="folder for the package, signature and manifest")
    return parser.parse_args(argv)


def check_base_url(url):
    """The updater downloads over HTTPS; plain HTTP only from this machine, for trying it out."""
    parts = urllib.parse.urlsplit(url)
    if parts.scheme == "https" and parts.hostname:
        return
    if parts.scheme == "http" and is_loopback(parts.hostname):
        return
    raise Refusal(f"the base URL must be https:// (or http:// to this machine): {url}")


def is_loopback(host):
    if host == "localhost":
        return True
    try:
        return ipaddress.ip_address(host or "").is_loopback
    except ValueError:
        return False


def check_inputs(arguments):
    if not VERSION.fullmatch(arguments.version):
        raise Refusal(f"not a semantic version: {arguments.version!r}")
    check_base_url(arguments.base_url)
    if not arguments.package.is_file():
        raise Refusal(f"no package at {arguments.package}")
    if not arguments.secret_key.is_file():
        raise Refusal(f"no secret key at {arguments.secret_key}")


def run_minisign(arguments):
    try:
        subprocess.run(["minisign", *arguments], check=True, stdout=subprocess.DEVNULL)
    except FileNotFoundError:
        raise Refusal("minisign is not installed") from None
    except subprocess.CalledProcessError as failure:
        raise Refusal(f"minisign failed with status {failure.returncode}") from None


def sign(package, arguments):
    signature = package.with_name(package.name + ".minisig")
    comment = f"timestamp:{int(time.time())}\tfile:{package.name}\tversion:{arguments.version}"
    run_minisign(["-S", "-s", str(arguments.secret_key), "-m", str(package), "-x", str(signature), "-t", comment])
    if arguments.public_key:
        run_minisign(["-V", "-q", "-p", str(arguments.public_key), "-m", str(package), "-x", str(signature)])
    return signature


def manifest(arguments, package, signature):
    return {
        "version": arguments.version,
        "notes": arguments.notes,
        "pub_date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ"),
        "platforms": {
            PLATFORM: {
                "url": arguments.base_url.rstrip("/") + "/" + urllib.parse.quote(package.name),
                "signature": base64.b64encode(signature.read_bytes()).decode("ascii"),
            }
        },
    }


def main(argv):
    arguments = parse_arguments(argv)
    try:
        check_inputs(arguments)
        arguments.out.mkdir(parents=True, exist_ok=True)
        package = arguments.out / f"velmora-{arguments.version}-{PLATFORM}"
        shutil.copyfile(arguments.package, package)
        package.chmod(0o755)
        try:
            signature = sign(package, arguments)
        except Refusal:
            # Nothing half-made is left in the folder to be published by mistake.
            package.unlink()
            package.with_name(package.name + ".minisig").unlink(missing_ok=True)
            raise
        document = manifest(arguments, package, signature)
        (arguments.out / MANIFEST_NAME).write_text(json.dumps(document, ensure_ascii=False, indent=2) + "\n")
    except Refusal as refusal:
        print(f"sign-update: {refusal}", file=sys.stderr)
        return 1
    print(f"Signed {package} for version {arguments.version}; manifest {arguments.out / MANIFEST_NAME}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
