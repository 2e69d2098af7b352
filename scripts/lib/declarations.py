"""A light reading of the project's C++: what each file declares, includes and uses.

It goes by tokens and the project's conventions, not by a parser, and is right often enough to
write include lists. The compiler has the last word.
"""
import os
import pickle
import re
from dataclasses import dataclass, field
from pathlib import Path

FLAT_NAMESPACES = {"kelvos", "engine", "widgets", "kits", "detail", "packer", "test"}
HANDLES = {"Ref", "Weak", "shared_ptr", "Slot"}
NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|(?<!\w)U?\'(?:\\.|[^\'\\])+\'', re.S)
DIRECTIVE = re.compile(r"^[ \t]*#(?:.*\\\n)*.*", re.M)
TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w.']*|::|->|\S")
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
POINTER_MEMBER = re.compile(r"(?:(?:Ref|Weak|Slot)<([\w:]+)>>?&?|([\w:]+)\*>?&?) (\w+)\s*[(;={]")
CACHE_VERSION = 3


@dataclass
class Source:
    # (namespace, name) -> "class", "struct", "template", "enum", "alias", "value" or "macro"
    declared: dict = field(default_factory=dict)
    forwarded: set = field(default_factory=set)
    own_names: set = field(default_factory=set)  # nested types and template parameters too
    namespaces: list = field(default_factory=list)
    includes: list = field(default_factory=list)
    pointer_members: dict = field(default_factory=dict)  # member name -> class it points to


def tokens_of(text):
    return TOKEN.findall(DIRECTIVE.sub("", NOISE.sub(lambda noise: " " if noise[0][0] == "/" else " 0 ", text)))


def is_name(token):
    return token[:1].isalpha() or token[:1] == "_"


def skip_group(tokens, at, opening, closing):
    depth = 0
    for index in range(at, len(tokens)):
        depth += (tokens[index] == opening) - (tokens[index] == closing)
        if depth == 0:
            return index + 1
    return len(tokens)


def record_statement(source, namespace, words, has_body):
    is_template = words[:1] == ["template"]
    if is_template:
        words = words[skip_group(words, 1, "<", ">"):]
    words = [word for word in words if word not in ("[", "]", "nodiscard", "maybe_unused", "noreturn")]
    if len(words) < 2:
        return
    if words[0] in ("class", "struct") and words[2:3] not in (["::"], ["<"]):
        if has_body:
            source.declared[namespace, words[1]] = "template" if is_template else words[0]
        else:
            source.forwarded.add((namespace, words[1]))
    elif words[0] == "enum":
        if has_body:
            source.declared[namespace, words[2] if words[1] == "class" else words[1]] = "enum"
    elif words[0] in ("using", "concept"):
        if words[2:3] == ["="]:
            source.declared[namespace, words[1]] = "alias"
    elif words[0].isupper() and words[1] == "(":
        if not words[0].startswith(("TEST", "INSTANTIATE", "BENCHMARK")):
            source.declared.setdefault((namespace, words[2]), "enum" if words[0] == "KELVOS_ENUM" else "alias")
    else:
        at = 0
        while at < len(words) and words[at] not in ("(", "="):
            at = skip_group(words, at, "<", ">") if words[at] == "<" else at + 1
        if at >= 2 and is_name(words[at - 1]) and words[at - 2] != "::" and "operator" not in words[:at]:
            source.declared.setdefault((namespace, words[at - 1]), "value")


def scan(text):
    source = Source(includes=INCLUDE.findall(text))
    for macro in re.findall(r"^#define (\w+)", text, re.M):
        source.declared["", macro] = "macro"
    for held, pointed, member in POINTER_MEMBER.findall(NOISE.sub("", text)):
        source.pointer_members[member] = held or pointed

    source.own_names.update(re.findall(r"(?:class|typename)\.\.\. (\w+)", text))
    tokens = tokens_of(text)
    for index, token in enumerate(tokens[:-2]):
        if token in ("class", "struct", "enum", "using", "typename") and tokens[index + 2] in ("{", ":", "final", "=", ",", ">"):
            source.own_names.add(tokens[index + 1])

    stack, words, at = [], [], 0
    while at < len(tokens):
        token = tokens[at]
        namespace = "::".join(name for name in stack if name)
        if token == "{" and words[:1] == ["namespace"]:
            stack.append("".join(words[1:]))
            source.namespaces.append("::".join(name for name in stack if name))
            words, at = [], at + 1
        elif token == "(":
            end = skip_group(tokens, at, "(", ")")
            words, at = words + tokens[at:end], end
        elif token in ("{", ";"):
            if words[:2] == ["using", "namespace"]:
                used = "".join(words[2:])
                source.namespaces.append(used if used.startswith("kelvos") else "kelvos::" + used)
            record_statement(source, namespace, words, token == "{")
            words, at = [], skip_group(tokens, at, "{", "}") if token == "{" else at + 1
        elif token == "}":
            stack, words, at = stack[:-1], [], at + 1
        else:
            words, at = words + [token], at + 1
    return source


def include_name(path):
    """Includes are written from src/, tools/ or tests/."""
    return path.split("/", 1)[1]


class Project:
    """Every header of the checkout, and where each name is declared."""

    def __init__(self):
        self.cache_path = Path("build/check/declarations.pickle")
        try:
            version, self.cache = pickle.loads(self.cache_path.read_bytes())
        except Exception:
            version = None
        if version != CACHE_VERSION:
            self.cache = {}
        self.headers = sorted(str(p) for root in ("src", "tools", "tests", "bench") for p in Path(root).rglob("*.h"))
        self.by_include = {include_name(path): path for path in self.headers}
        self.names = {}
        for path in self.headers:
            source = self.source(path)
            for key, kind in source.declared.items():
                self.names.setdefault(key, []).append((path, kind))
            for namespace in source.namespaces:
                outer, _, name = namespace.rpartition("::")
                if name == Path(path).stem:
                    self.names.setdefault((outer, name), []).append((path, "namespace"))
        self.cache_path.parent.mkdir(parents=True, exist_ok=True)
        temporary = self.cache_path.with_suffix(f".{os.getpid()}")
        temporary.write_bytes(pickle.dumps((CACHE_VERSION, self.cache)))
        temporary.replace(self.cache_path)

    def source(self, path):
        stamp = os.stat(path).st_mtime_ns
        if self.cache.get(path, (None,))[0] != stamp:
            self.cache[path] = (stamp, scan(Path(path).read_text()))
        return self.cache[path][1]

    def closure(self, path):
        """The headers that a file sees, directly or not."""
        seen, waiting = set(), [path]
        while waiting:
            for include in self.source(waiting.pop()).includes:
                header = self.by_include.get(include)
                if header and header not in seen:
                    seen.add(header)
                    waiting.append(header)
        return seen

    def find(self, user, namespaces, name):
        """(namespace, header, kind) of a name as the given file would see it, or None."""
        for namespace in namespaces:
            for header, kind in self.names.get((namespace, name), ()):
                if may_include(user, header):
                    return namespace, header, kind
        return None


def may_include(user, header):
    if user.startswith("src/runtime/"):
        return header.startswith("src/runtime/")
    if user.startswith("src/"):
        return header.startswith("src/")
    if user.startswith("tools/server/"):
        return header.startswith(("tools/server/", "src/runtime/base/"))
    return not (user.startswith("tools/") and header.startswith(("tests/", "bench/")))
