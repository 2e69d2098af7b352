"""Adds the includes and forward declarations that a file lacks."""
import re
from pathlib import Path

from declarations import FLAT_NAMESPACES, HANDLES, include_name, is_name, skip_group, tokens_of

CLASS_KINDS = ("class", "struct")
BEFORE_A_TYPE = {"const", "public", "private", "protected", "virtual", "static", "constexpr", "inline", "return",
                 "explicit", "mutable", "using", "throw", "case", "else", "co_await", "co_yield", "extern", "requires"}


def visible_namespaces(source):
    found = []
    for namespace in source.namespaces + ["kelvos"]:
        while namespace:
            if namespace not in found:
                found.append(namespace)
            namespace = namespace.rpartition("::")[0]
    return sorted(found, key=lambda namespace: -namespace.count("::")) + [""]


def own_header(project, path):
    """Foo.h for Foo.cpp, and for a file such as FooButtons.cpp that holds a topic of it."""
    file = Path(path)
    if file.suffix != ".cpp":
        return None
    candidates = [h for h in project.headers if Path(h).parent == file.parent and file.stem.startswith(Path(h).stem)]
    text = file.read_text()
    candidates = [h for h in candidates if Path(h).stem == file.stem or f" {Path(h).stem}::" in text]
    return max(candidates, key=len, default=None)


def qualify(namespaces, qualifier):
    if not qualifier:
        return namespaces
    return [f"{namespace}::{qualifier}".lstrip(":") for namespace in namespaces]


def uses(tokens):
    """(index, qualifier, name, index before the qualifier) of each name that is no member."""
    at = 2
    while at < len(tokens) - 4:
        token = tokens[at]
        if token == "KELVOS_ENUM":
            at = skip_group(tokens, at + 1, "(", ")")
            continue
        if token[0].isupper():
            start = at
            while tokens[start - 1] == "::" and is_name(tokens[start - 2]):
                start -= 2
            if tokens[start - 1] not in (".", "->"):
                yield at, "".join(tokens[start:at - 1]), token, start - 1
        at += 1


def needs_of(project, path, own):
    """The headers that a file must include, and the classes that it need only declare."""
    source, is_header = project.source(path), path.endswith(".h")
    tokens = [";"] * 2 + tokens_of(Path(path).read_text()) + [";"] * 4
    namespaces = visible_namespaces(source)
    own_names = source.own_names | (project.source(own).own_names if own else set())
    headers, forwards, defined = set(), {}, set()

    for at, qualifier, name, before in uses(tokens):
        previous, following = tokens[before], tokens[at + 1]
        if previous in ("class", "struct"):
            if tokens[before - 1] != "friend":
                defined.add(name)
            continue
        scopes = qualify(namespaces, qualifier)
        is_handle = previous == "<" and tokens[before - 1] in HANDLES or previous == "const" and tokens[before - 2] in HANDLES
        is_pointer = following in ("*", "&") or is_handle and following == ">"
        declared_here = next(((s, name) for s in scopes if (s, name) in source.declared), None)
        if declared_here:
            if is_pointer and name not in defined and source.declared[declared_here] in CLASS_KINDS and is_header:
                forwards[declared_here] = source.declared[declared_here]
            continue
        if name in own_names and not qualifier:
            continue

        found = project.find(path, scopes, name)
        if not found:
            is_flat = not qualifier or qualifier.split("::")[-1] in FLAT_NAMESPACES
            if is_header and is_flat and (is_handle or following == "*") and not name.isupper():
                home = "kelvos::" + qualifier.removeprefix("kelvos").lstrip(":") if qualifier else source.namespaces[0]
                forwards[home.rstrip(":"), name] = "class"
            continue
        namespace, header, kind = found
        is_declarator = is_name(previous) and previous not in BEFORE_A_TYPE or previous == ">" and following in ";={("
        if is_declarator and previous != "friend" and following != "::":
            continue
        if kind == "namespace":
            if following == "::" and not project.find(path, [f"{namespace}::{name}"], tokens[at + 2]):
                headers.add(header)
        elif kind in CLASS_KINDS and (is_header or tokens[before - 1] == "Slot"):
            if is_pointer:
                forwards[namespace, name] = kind
            elif following in ("::", "{", ">") or is_name(following) or previous in ("public", "virtual", "<") or (
                    following in (",", ")") and kind == "struct"):
                headers.add(header)
        elif kind == "value" and not qualifier and (is_header and previous in "*&" or following not in "(<" and not name.isupper()):
            continue
        else:
            headers.add(header)
            if qualifier == "Service" and following in ("->", "="):
                headers.update(pointed_header(project, path, header, name))

    if not is_header:
        headers |= dereferenced_headers(project, path, own, headers, tokens)
    return headers, forwards


def pointed_header(project, user, owner, member):
    source = project.source(owner)
    qualifier, _, name = source.pointer_members.get(member, "").rpartition("::")
    scopes = [n for n in visible_namespaces(source) if not n.endswith("::Service")]
    found = project.find(user, qualify(scopes, qualifier), name)
    return [found[1]] if found else []


def dereferenced_headers(project, path, own, headers, tokens):
    """Classes that are never named, only reached: `member->` and `Getter()->`."""
    members = set()
    for at, token in enumerate(tokens[:-4]):
        if is_name(token) and tokens[at - 1] != "::":
            after = skip_group(tokens, at + 1, "(", ")") if tokens[at + 1] == "(" else at + 1
            if tokens[after:after + 1] == ["->"]:
                members.add(token)
    members -= {name for name in project.source(path).pointer_members if name[0].islower()}
    reached = set()
    for _ in range(2):
        near = headers | reached | ({own} if own else set())
        seen = near.union(*(project.closure(header) for header in near))
        for member in members:
            owners = [h for h in seen if member in project.source(h).pointer_members and not h.endswith("/Service.h")]
            if own in owners:
                owners = [own]
            targets = {target for owner in owners for target in pointed_header(project, path, owner, member)}
            if len(targets) == 1:
                reached |= targets - seen
    return reached


def write_includes(path, own, headers):
    text = original = Path(path).read_text()
    if path.endswith(".h") and "#pragma once" not in text:
        text = "#pragma once\n\n" + text
    head = re.match(r"(?:#pragma once\n|#include [^\n]*\n|\n)*", text)[0]
    lines = [line for line in head.splitlines() if line]
    first = f'#include "{include_name(own)}"' if own else "#pragma once" if path.endswith(".h") else ""
    wanted = {f'#include "{include_name(header)}"' for header in headers}
    project_lines = {line for line in lines if line.startswith('#include "')} | {w for w in wanted if w not in text}
    groups = [[first], [line for line in lines if line.startswith("#include <")], sorted(project_lines - {first})]
    text = "".join("\n".join(group) + "\n\n" for group in groups if any(group)) + text[len(head):]
    if text != original:
        Path(path).write_text(text)


def write_forwards(path, forwards):
    text = original = Path(path).read_text()
    for (namespace, name), kind in sorted(forwards.items()):
        line = f"{kind} {name};\n"
        opening = re.search(rf"^namespace {namespace} \{{\n\n?((?:(?:class|struct) \w+;\n)*)", text, re.M)
        first = re.search(r"^(//.*\n)*namespace ", text, re.M)
        if opening:
            block = "".join(sorted(opening[1].splitlines(True) + [line], key=lambda l: l.split()[1]))
            text = text[:opening.start(1)] + block + ("" if opening[1] else "\n") + text[opening.end(1):]
        elif first:
            block = f"namespace {namespace} {{\n{line}}}  // namespace {namespace}\n\n"
            text = text[:first.start()] + block + text[first.start():]
    if text != original:
        Path(path).write_text(text)


def drop_false_forwards(project, path):
    """A name that was guessed to be a class can turn out to be an alias, a template or an enum."""
    text = original = Path(path).read_text()
    for namespace, name in project.source(path).forwarded:
        found = project.find(path, [namespace], name)
        if found and found[2] in ("alias", "template", "enum") and found[1] != path:
            text = re.sub(rf"(?<!>\n)^class {name};\n", "", text, flags=re.M)
    if text != original:
        Path(path).write_text(text)


def complete(project, path, more_headers=()):
    drop_false_forwards(project, path)
    own = own_header(project, path)
    headers, forwards = needs_of(project, path, own)
    given = {project.by_include.get(i) for i in project.source(own).includes} if own else set()
    if not path.startswith(("src/runtime/base/", "tools/server/")):
        given |= {header for header in project.headers if header.startswith("src/runtime/base/")}
    headers = {h for h in headers | set(more_headers) if h not in given and h != path and path not in project.closure(h)}
    write_includes(path, own, headers)

    if not path.endswith(".h"):
        return
    known = project.source(path).forwarded
    seen = project.closure(path) | given
    declared = {key for header in seen if header for key in project.source(header).declared}
    write_forwards(path, {key: kind for key, kind in forwards.items() if key not in known and key not in declared})


def headers_named_by_errors(project, path, output):
    """Headers that would answer the compiler's complaints about incomplete or unknown types."""
    seen = project.closure(path) | {path}
    namespaces = visible_namespaces(project.source(path))
    for pattern in ("incomplete|forward declaration|not a member of|not declared|not been declared|not name a type", "error"):
        headers = set()
        for line in output.splitlines():
            if not re.search(pattern, line):
                continue
            found = [project.find(path, [ns], name) for ns, name in re.findall(r"(kelvos(?:::[a-z]+)?)::([A-Z]\w*)", line)]
            if unknown := re.search(r"error: '(\w+)' (was not|has not|does not|is not a member of '(kelvos[\w:]*)')", line):
                found = [project.find(path, [unknown[3]] if unknown[3] else namespaces, unknown[1])]
            headers |= {f[1] for f in found if f and f[1] not in seen and not f[1].startswith("src/runtime/base/")}
        if headers:
            return headers
    return set()
