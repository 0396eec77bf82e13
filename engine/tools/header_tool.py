#!/usr/bin/env python3
"""Header tool: reads the reflection markers of a module's headers and writes the generated code.

Three steps: parse every header to a model, validate the whole model and report every error as
file:line: error: message, and only then emit each header's X.generated.h and the module's <Module>.gen.cpp.
Any error exits non-zero and writes nothing.
"""

import argparse
import os
import sys

from headertool.emitter import emit
from headertool.parser import parse_header
from headertool.validator import validate


def read_headers(paths):
    """The models of the headers, in path order, and the diagnostics of reading them."""
    headers, diagnostics = [], []
    for path in sorted(paths):
        with open(path, encoding="utf-8") as f:
            header, errors = parse_header(path, f.read())
        headers.append(header)
        diagnostics += errors
    return headers, diagnostics


def write_if_changed(path, content):
    # An unchanged file keeps its time stamp, so the sources that include it do not rebuild.
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--module", required=True)
    ap.add_argument("--package", required=True)
    ap.add_argument("--root", required=True, help="folder the module's includes are relative to")
    ap.add_argument("--out", required=True)
    ap.add_argument("headers", nargs="*")
    args = ap.parse_args(argv)

    try:
        headers, diagnostics = read_headers(args.headers)
    except OSError as e:
        print(f"{e.filename}: error: {e.strerror}", file=sys.stderr)
        return 1
    diagnostics += validate(headers)
    if diagnostics:
        order = {h.path: i for i, h in enumerate(headers)}
        for d in sorted(diagnostics, key=lambda d: (order[d.path], d.line)):
            print(d, file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for name, content in emit(headers, args.module, args.package, args.root):
        write_if_changed(os.path.join(args.out, name), content)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
