#!/usr/bin/env python3
"""Joins XRC files into one resource document.

usage: merge-xrc.py OUTPUT INPUT...

Each input is a complete XRC document of its own (so that it can be opened and
edited alone); the output holds their top-level objects in the order of the
inputs, inside one <resource> element of version 2.3.0.1 that declares the
toolkit's resource namespace.
"""
import sys
import xml.dom.minidom

HEADER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
          '<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.3.0.1">\n')


def body(path):
    with open(path, encoding="utf-8") as fh:
        text = fh.read()
    doc = xml.dom.minidom.parseString(text.encode("utf-8"))   # fails loudly on bad XML
    root = doc.documentElement
    if root.tagName != "resource":
        sys.exit("%s: the root element is not <resource>" % path)
    start = text.index(">", text.index("<resource")) + 1
    end = text.rindex("</resource>")
    return text[start:end].strip("\n") + "\n"


def main():
    output, inputs = sys.argv[1], sys.argv[2:]
    text = HEADER + "".join(body(p) for p in inputs) + "</resource>\n"
    xml.dom.minidom.parseString(text.encode("utf-8"))
    with open(output, "w", encoding="utf-8") as fh:
        fh.write(text)


if __name__ == "__main__":
    main()
