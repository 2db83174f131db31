#!/usr/bin/env python3
"""Lay a scene file out to be edited by hand: one object a line.

    tools/format_scene.py FILE...          rewrite each FILE in place
    tools/format_scene.py --check FILE...  exit 1 if a FILE is not laid out so

Only whitespace changes: every token (string, number, comment) is written back
as it stood, and the tool refuses to write a file whose tokens or parsed value
differ from the input's. A value goes on one line when it fits in LIMIT
characters and holds no comment; otherwise an object keeps its short fields on
its first line and breaks its list ("objects", "children", "overrides", ...)
one element a line, an element's comments on the lines above it.
"""
import json
import re
import sys

LIMIT = 220
INDENT = "  "

TOKEN = re.compile(r'''
    (?P<ws>\s+)
  | (?P<comment>//[^\n]*)
  | (?P<string>"(?:[^"\\]|\\.)*")
  | (?P<number>-?(?:0|[1-9][0-9]*)(?:\.[0-9]+)?(?:[eE][+-]?[0-9]+)?)
  | (?P<word>true|false|null)
  | (?P<punct>[{}\[\]:,])
''', re.VERBOSE)


def tokens(text):
    pos = 0
    out = []
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            line = text.count("\n", 0, pos) + 1
            raise ValueError(f"line {line}: unexpected character {text[pos]!r}")
        if m.lastgroup != "ws":
            out.append((m.lastgroup, m.group(), text.count("\n", 0, pos) + 1))
        pos = m.end()
    return out


class Parser:
    """Builds a tree of ("obj", [(comments, key, value)], tail) /
    ("arr", [(comments, value)], tail) / ("atom", text), comments kept."""

    def __init__(self, toks):
        self.toks = toks
        self.i = 0

    def comments(self):
        out = []
        while self.i < len(self.toks) and self.toks[self.i][0] == "comment":
            out.append(self.toks[self.i][1])
            self.i += 1
        return out

    def fail(self, what):
        if self.i >= len(self.toks):
            raise ValueError(f"{what} at the end of the file")
        raise ValueError(f"line {self.toks[self.i][2]}: {what}, found {self.toks[self.i][1]!r}")

    def take(self, text):
        if self.i >= len(self.toks) or self.toks[self.i][1] != text:
            self.fail(f"expected {text!r}")
        self.i += 1

    def peek(self):
        return self.toks[self.i][1] if self.i < len(self.toks) else None

    def value(self):
        if self.i >= len(self.toks):
            self.fail("expected a value")
        kind, text, _ = self.toks[self.i]
        if text == "{":
            self.i += 1
            members = []
            while True:
                lead = self.comments()
                if self.peek() == "}":
                    self.i += 1
                    return ("obj", members, lead)
                if members:
                    self.take(",")
                    lead += self.comments()
                if self.i >= len(self.toks) or self.toks[self.i][0] != "string":
                    self.fail("expected a key")
                key = self.toks[self.i][1]
                self.i += 1
                if self.comments():
                    self.fail("a comment between a key and its value")
                self.take(":")
                if self.comments():
                    self.fail("a comment between a key and its value")
                members.append((lead, key, self.value()))
        if text == "[":
            self.i += 1
            items = []
            while True:
                lead = self.comments()
                if self.peek() == "]":
                    self.i += 1
                    return ("arr", items, lead)
                if items:
                    self.take(",")
                    lead += self.comments()
                items.append((lead, self.value()))
        if kind in ("string", "number", "word"):
            self.i += 1
            return ("atom", text)
        self.fail("expected a value")


def has_comment(node):
    if node[0] == "atom":
        return False
    if node[2]:
        return True
    if node[0] == "obj":
        return any(lead or has_comment(v) for lead, _, v in node[1])
    return any(lead or has_comment(v) for lead, v in node[1])


def flat(node):
    if node[0] == "atom":
        return node[1]
    if node[0] == "obj":
        return "{" + ", ".join(f"{k}: {flat(v)}" for _, k, v in node[1]) + "}"
    return "[" + ", ".join(flat(v) for _, v in node[1]) + "]"


def fits(prefix, node, suffix):
    return not has_comment(node) and len(prefix + flat(node) + suffix) <= LIMIT


def emit(node, depth, prefix, suffix, out):
    """Appends lines writing `prefix + node + suffix` at `depth`."""
    pad = INDENT * depth
    if fits(pad + prefix, node, suffix):
        out.append(pad + prefix + flat(node) + suffix)
        return
    if node[0] == "arr":
        out.append(pad + prefix + "[")
        items = node[1]
        emit_items(node, depth, suffix, out)
        return
    members = node[1]
    # The short members ride on the object's first line; the first one that
    # cannot (too long, or commented) opens the break, and the members after it
    # follow on lines of their own.
    head = []
    rest = members
    for n, (lead, key, value) in enumerate(members):
        if lead or has_comment(value):
            break
        trial = pad + prefix + "{" + ", ".join(head + [f"{key}: {flat(value)}"])
        if len(trial) + 3 > LIMIT:
            break
        head.append(f"{key}: {flat(value)}")
        rest = members[n + 1:]
    while head and rest and not rest[0][0] and len(rest) == 1 and len(
            pad + prefix + "{" + ", ".join(head + [f"{rest[0][1]}: ["])) > LIMIT:
        # The list's opening must fit on the first line too.
        rest = members[len(head) - 1:]
        head.pop()
    if not rest:
        out.append(pad + prefix + "{" + ", ".join(head) + "}" + suffix)
        return
    lead, key, value = rest[0]
    if not lead and len(rest) == 1 and value[0] in ("arr", "obj"):
        # The usual case: the one long list closes the object, so its
        # elements hang under the object's first line.
        opener = "{" + ", ".join(head + [f"{key}: "])
        emit_open(value, depth, prefix + opener, "}" + suffix, out)
        return
    out.append(pad + prefix + "{" + ", ".join(head) + ("," if head else ""))
    for n, (lead, key, value) in enumerate(rest):
        out.extend(INDENT * (depth + 1) + c for c in lead)
        emit(value, depth + 1, f"{key}: ", "," if n + 1 < len(rest) else "", out)
    out.extend(INDENT * (depth + 1) + c for c in node[2])
    out.append(pad + "}" + suffix)


def emit_open(node, depth, prefix, suffix, out):
    """Writes a list or object whose opening bracket ends the line `prefix`."""
    pad = INDENT * depth
    if fits(pad + prefix, node, suffix):
        out.append(pad + prefix + flat(node) + suffix)
        return
    if node[0] == "obj":
        out.append(pad + prefix + "{")
        members = node[1]
        for n, (lead, key, value) in enumerate(members):
            out.extend(INDENT * (depth + 1) + c for c in lead)
            emit(value, depth + 1, f"{key}: ", "," if n + 1 < len(members) else "", out)
        out.extend(INDENT * (depth + 1) + c for c in node[2])
        out.append(pad + "}" + suffix)
        return
    out.append(pad + prefix + "[")
    emit_items(node, depth, suffix, out)


def emit_items(node, depth, suffix, out):
    """Writes a broken list's elements, one a line, and its closing bracket:
    on the last element's line unless comments trail the list."""
    items = node[1]
    closes_last = not node[2] and bool(items)
    for n, (lead, value) in enumerate(items):
        out.extend(INDENT * (depth + 1) + c for c in lead)
        last = n + 1 == len(items)
        emit(value, depth + 1, "", ("]" + suffix if closes_last else "") if last else ",", out)
    out.extend(INDENT * (depth + 1) + c for c in node[2])
    if not closes_last:
        out.append(INDENT * depth + "]" + suffix)


def format_text(text):
    toks = tokens(text)
    parser = Parser(toks)
    lead = parser.comments()
    root = parser.value()
    tail = parser.comments()
    if parser.i != len(toks):
        raise ValueError("text after the scene's value")
    out = list(lead)
    emit(root, 0, "", "", out)
    out.extend(tail)
    result = "\n".join(out) + "\n"
    # Only whitespace may change: same tokens in the same order, same value.
    if [t[:2] for t in tokens(result)] != [t[:2] for t in toks]:
        raise ValueError("the laid-out text's tokens differ from the input's")
    if plain(result) != plain(text):
        raise ValueError("the laid-out text's value differs from the input's")
    return result


def plain(text):
    return json.loads("".join(t for k, t, _ in tokens(text) if k != "comment"))


def main(argv):
    check = argv[:1] == ["--check"]
    files = argv[1:] if check else argv
    if not files:
        print("usage: tools/format_scene.py [--check] FILE...", file=sys.stderr)
        return 2
    status = 0
    for name in files:
        try:
            with open(name, encoding="utf-8") as f:
                text = f.read()
            result = format_text(text)
        except (OSError, ValueError, UnicodeDecodeError) as e:
            print(f"format_scene: {name}: {e}", file=sys.stderr)
            return 1
        if check:
            if result != text:
                print(f"format_scene: {name}: not laid out one object a line "
                      f"(run tools/format_scene.py {name})", file=sys.stderr)
                status = 1
        elif result != text:
            with open(name, "w", encoding="utf-8") as f:
                f.write(result)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
