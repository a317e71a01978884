#!/usr/bin/env python3
"""Rewrites a .tar.gz or .zip that CPack made so that its bytes do not depend
on who packed it, with which umask or in which time zone.

CPack's archives record the packing user as the owner (and a zip stores the
uid and gid in an extra field of each entry), take every mode from the staged
files, whose folders follow the umask, and take times from the staged files.
The rewrite keeps names and contents and gives every entry the release time
(SOURCE_DATE_EPOCH), owner root:root (uid and gid 0 in a tar; no owner and no
extra fields at all in a zip), mode 0755 for folders and for files with an
execute bit and 0644 for other files; links keep their target. Entries are
written in the order of their names, so a folder comes before what it holds.

    normalise-archive.py EPOCH ARCHIVE...
"""
import gzip
import os
import sys
import tarfile
import tempfile
import time
import zipfile


def normal_mode(is_folder, mode):
    return 0o755 if is_folder or mode & 0o111 else 0o644


def rewrite_tar(path, target, epoch):
    with tarfile.open(path, "r:gz") as source:
        members = sorted(source.getmembers(), key=lambda member: member.name)
        with open(target, "wb") as raw, \
             gzip.GzipFile(filename="", mode="wb", fileobj=raw, mtime=epoch, compresslevel=9) as packed, \
             tarfile.open(fileobj=packed, mode="w", format=tarfile.PAX_FORMAT) as out:
            for member in members:
                if not (member.isdir() or member.isfile() or member.issym()):
                    sys.exit(f"{path}: {member.name} is neither a file, a folder nor a link")
                member.uid = member.gid = 0
                member.uname = member.gname = "root"
                member.mtime = epoch
                member.pax_headers = {}
                if member.issym():
                    member.mode = 0o777
                else:
                    member.mode = normal_mode(member.isdir(), member.mode)
                data = source.extractfile(member) if member.isfile() else None
                out.addfile(member, data)


def rewrite_zip(path, target, epoch):
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # a zip holds no time before 1980
    with zipfile.ZipFile(path) as source, zipfile.ZipFile(target, "w") as out:
        for entry in sorted(source.infolist(), key=lambda entry: entry.filename):
            folder = entry.is_dir()
            unix_mode = (entry.external_attr >> 16) & 0o7777 if entry.create_system == 3 else 0o644
            fresh = zipfile.ZipInfo(entry.filename, date_time=stamp)
            fresh.create_system = 3
            fresh.external_attr = ((0o040000 if folder else 0o100000) | normal_mode(folder, unix_mode)) << 16
            if folder:
                fresh.external_attr |= 0x10  # the MS-DOS folder flag
                out.writestr(fresh, b"", compress_type=zipfile.ZIP_STORED)
            else:
                out.writestr(fresh, source.read(entry), compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)


def main(arguments):
    if len(arguments) < 2 or not arguments[0].isdigit():
        sys.exit(__doc__)
    epoch = int(arguments[0])
    for path in arguments[1:]:
        if path.endswith(".tar.gz"):
            rewrite = rewrite_tar
        elif path.endswith(".zip"):
            rewrite = rewrite_zip
        else:
            sys.exit(f"{path}: neither a .tar.gz nor a .zip")
        handle, target = tempfile.mkstemp(prefix=os.path.basename(path) + ".", dir=os.path.dirname(path) or ".")
        os.close(handle)
        try:
            rewrite(path, target, epoch)
            os.chmod(target, 0o644)
            os.replace(target, path)
        except BaseException:
            os.unlink(target)
            raise


if __name__ == "__main__":
    main(sys.argv[1:])
