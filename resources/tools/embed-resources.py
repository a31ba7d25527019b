#!/usr/bin/env python3
"""Writes the C++ source that holds the embedded resource sets as byte arrays.

usage: embed-resources.py MANIFEST OUTPUT.cpp

Each line of the manifest is "TAG NAME MIME PATH": the set's tag, the entry's
name in the memory file system, its MIME type and the file to embed. Entries of
one set keep the manifest's order; every set must end with its document.
"""
import sys


def c_array(name, data):
    rows = []
    for i in range(0, len(data), 24):
        rows.append("    " + ",".join(str(b) for b in data[i:i + 24]) + ",")
    return "const unsigned char %s[%d] = {\n%s\n};\n" % (name, len(data), "\n".join(rows))


def main():
    manifest, output = sys.argv[1], sys.argv[2]
    sets = {}
    order = []
    with open(manifest, encoding="utf-8") as fh:
        for line in fh:
            line = line.strip()
            if not line:
                continue
            tag, name, mime, path = line.split(" ", 3)
            if tag not in sets:
                sets[tag] = []
                order.append(tag)
            sets[tag].append((name, mime, path))
    out = ["// Generated at build time by resources/tools/embed-resources.py; do not edit.",
           '#include "embedded-resources.h"', "", "namespace {", ""]
    for tag in order:
        entries = sets[tag]
        if entries[-1][1] != "text/xml":
            sys.exit("set %s does not end with its document" % tag)
        for name, mime, path in entries:
            with open(path, "rb") as fh:
                data = fh.read()
            if not data:
                sys.exit("%s is empty" % path)
            out.append(c_array("k" + name.replace("/", "_"), data))
        out.append("const EmbeddedResource k%sEntries[] = {" % tag)
        for name, mime, path in entries:
            ident = "k" + name.replace("/", "_")
            out.append('    {"%s", %s, sizeof %s, "%s"},' % (name, ident, ident, mime))
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    for tag in ("DD", "RD", "AD"):
        if tag not in sets:
            sys.exit("set %s is missing" % tag)
        out.append("const EmbeddedResourceSet& GetEmbeddedResources%s()" % tag)
        out.append("{")
        out.append('    static const EmbeddedResourceSet set{"%s", k%sEntries, %d};' % (tag, tag, len(sets[tag])))
        out.append("    return set;")
        out.append("}")
        out.append("")
    text = "\n".join(out)
    with open(output, "w", encoding="utf-8") as fh:
        fh.write(text)


if __name__ == "__main__":
    main()
