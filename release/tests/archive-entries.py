#!/usr/bin/env python3
"""Checks the entries of release archives as a user who unpacks them sees
them: every entry owned by root:root (uid and gid 0), folders and programs
0755, other files 0644, links 0777, no other kind of entry; a zip carries no
extra fields (which would store the packing user's uid and gid) and no
Unix owner at all. Prints each wrong entry; exit code 1 when there is one.

    archive-entries.py ARCHIVE...      (.tar.gz, .deb or .zip)
"""
import io
import sys
import tarfile
import zipfile

PROGRAM_FOLDERS = ("bin/", "games/")


def deb_data(path):
    """The data.tar.* member of a Debian package (an ar archive)."""
    with open(path, "rb") as package:
        blob = package.read()
    if not blob.startswith(b"!<arch>\n"):
        raise ValueError("not an ar archive")
    offset = 8
    while offset + 60 <= len(blob):
        header = blob[offset:offset + 60]
        name = header[:16].decode().strip().rstrip("/")
        size = int(header[48:58].decode().strip())
        if name.startswith("data.tar"):
            return blob[offset + 60:offset + 60 + size]
        offset += 60 + size + (size & 1)
    raise ValueError("no data.tar member")


def tar_faults(archive):
    faults = []
    for member in archive.getmembers():
        name = member.name
        if member.uid != 0 or member.gid != 0 or member.uname not in ("root", "") or member.gname not in ("root", ""):
            faults.append(f"{name}: owner {member.uname}:{member.gname} ({member.uid}:{member.gid})")
        if member.issym():
            wanted = 0o777
        elif member.isdir():
            wanted = 0o755
        elif member.isfile():
            wanted = 0o755 if member.mode & 0o111 else 0o644
            if wanted == 0o755 and not any(folder in name for folder in PROGRAM_FOLDERS):
                faults.append(f"{name}: executable outside a program folder")
        else:
            faults.append(f"{name}: neither a file, a folder nor a link")
            continue
        if member.mode & 0o7777 != wanted:
            faults.append(f"{name}: mode {member.mode & 0o7777:04o}, not {wanted:04o}")
    return faults


def zip_faults(archive):
    faults = []
    for entry in archive.infolist():
        name = entry.filename
        if entry.extra:
            faults.append(f"{name}: extra fields {entry.extra.hex()} (owner, times)")
        mode = (entry.external_attr >> 16) & 0o7777
        folder = name.endswith("/")
        wanted = 0o755 if folder or name.lower().endswith((".exe", ".dll")) else 0o644
        if entry.create_system != 3 or mode != wanted:
            faults.append(f"{name}: mode {mode:04o} (system {entry.create_system}), not {wanted:04o}")
    return faults


def main(paths):
    if not paths:
        sys.exit(__doc__)
    bad = 0
    for path in paths:
        if path.endswith(".zip"):
            with zipfile.ZipFile(path) as archive:
                faults = zip_faults(archive)
        elif path.endswith(".deb"):
            with tarfile.open(fileobj=io.BytesIO(deb_data(path))) as archive:
                faults = tar_faults(archive)
        else:
            with tarfile.open(path) as archive:
                faults = tar_faults(archive)
        for fault in faults:
            print(f"{path}: {fault}")
        print(f"{path}: {'WRONG' if faults else 'right'} ({len(faults)} wrong entries)")
        bad += bool(faults)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main(sys.argv[1:])
