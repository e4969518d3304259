#!/usr/bin/env python3
"""Fails when a relative link in a tracked Markdown file names a file that is not there, or an
#anchor that no heading of its target makes (anchors as GitHub makes them: the heading's text in
lower case, punctuation dropped, spaces as hyphens, a repeated one numbered -1, -2, ...)."""
import os
import re
import subprocess
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")


def prose_lines(path):
    """The lines outside code blocks (fenced, or indented four spaces after a blank line)."""
    fenced = False
    indented = False
    previous_blank = True
    with open(path, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            line = line.rstrip("\n")
            if line.lstrip().startswith("```"):
                fenced = not fenced
                continue
            if fenced:
                continue
            if line.startswith("    ") and (previous_blank or indented):
                indented = True
            elif line.strip():
                indented = False
            previous_blank = not line.strip()
            if not indented:
                yield number, line


def anchors(path):
    made = set()
    seen = {}
    for _, line in prose_lines(path):
        match = HEADING.match(line)
        if not match:
            continue
        text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", match.group(1))
        anchor = re.sub(r"[^\w\- ]", "", text.lower()).replace(" ", "-")
        count = seen.get(anchor, 0)
        seen[anchor] = count + 1
        made.add(anchor if count == 0 else f"{anchor}-{count}")
    return made


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    files = subprocess.run(["git", "ls-files", "*.md"], capture_output=True, text=True,
                           check=True).stdout.split()
    broken = []
    cache = {}
    for source in files:
        lines = list(prose_lines(source))
        for index, (number, line) in enumerate(lines):
            # A link may wrap onto the next line; each is counted on the line it begins on.
            line = re.sub(r"`[^`]*`", "", line)
            following = re.sub(r"`[^`]*`", "", lines[index + 1][1]) if index + 1 < len(lines) else ""
            for match in LINK.finditer(line + " " + following):
                if match.start() >= len(line):
                    break
                target = match.group(1)
                if re.match(r"[a-z][a-z0-9+.-]*:", target):
                    continue
                path, _, anchor = target.partition("#")
                resolved = os.path.normpath(os.path.join(os.path.dirname(source), path)) \
                    if path else source
                if not os.path.exists(resolved):
                    broken.append(f"{source}:{number}: {target}: no such file")
                    continue
                if anchor and resolved.endswith(".md"):
                    if resolved not in cache:
                        cache[resolved] = anchors(resolved)
                    if anchor not in cache[resolved]:
                        broken.append(f"{source}:{number}: {target}: no such heading")
    if broken:
        print("check-doc-links: broken links:")
        print("\n".join("  " + line for line in broken))
        return 1
    print(f"check-doc-links: the links of {len(files)} Markdown files resolve")
    return 0


if __name__ == "__main__":
    sys.exit(main())
