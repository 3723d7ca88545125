#!/usr/bin/env bash
# Fetches Debian's libjpeg-turbo source package and cross-builds it as a static, SIMD-enabled
# library for x86_64-w64-mingw32 into $BUILD/libjpeg-turbo/install, once per build folder.
# The system's apt configuration is left alone: a private apt state holds deb-src copies of the
# Debian entries already configured, and apt checks the files against the archive's signed index.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
WORK="$BUILD/libjpeg-turbo"
PREFIX="$WORK/install"
PACKAGE=libjpeg-turbo

[ -f "$PREFIX/.vela-built" ] && exit 0
echo "Building $PACKAGE (Debian source package) for x86_64-w64-mingw32 in $WORK ..."
rm -rf "$WORK"
APT="$WORK/apt"
mkdir -p "$APT/sources.list.d" "$APT/lists/partial" "$APT/cache/archives/partial" "$WORK/download"

# deb-src copies of the configured Debian entries (one-line and deb822 forms).
/usr/bin/python3 - "$APT/sources.list.d/debian-src.sources" <<'EOF'
import glob, os, re, sys

def debian(uris, suites):
    return any('debian' in u for u in uris) and suites

stanzas = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    for block in re.split(r'\n\s*\n', open(path).read()):
        fields = {}
        for line in block.splitlines():
            if line.startswith('#') or ':' not in line or line[0].isspace():
                continue
            key, value = line.split(':', 1)
            fields[key.strip().lower()] = value.strip()
        if 'deb' not in fields.get('types', '').split() or fields.get('enabled', 'yes').lower() == 'no':
            continue
        if debian(fields.get('uris', '').split(), fields.get('suites', '')):
            stanzas.append(fields)
for path in ['/etc/apt/sources.list'] + sorted(glob.glob('/etc/apt/sources.list.d/*.list')):
    if not os.path.exists(path):
        continue
    for line in open(path):
        words = line.split('#', 1)[0].split()
        if len(words) < 3 or words[0] != 'deb':
            continue
        words = words[1:]
        options = {}
        if words[0].startswith('['):
            text = []
            while words:
                text.append(words.pop(0))
                if text[-1].endswith(']'):
                    break
            for option in ' '.join(text).strip('[]').split():
                if '=' in option:
                    key, value = option.split('=', 1)
                    options[key.lower()] = value
        if len(words) < 2 or not debian([words[0]], words[1]):
            continue
        fields = {'uris': words[0], 'suites': words[1], 'components': ' '.join(words[2:])}
        if 'signed-by' in options:
            fields['signed-by'] = options['signed-by']
        stanzas.append(fields)
if not stanzas:
    sys.exit('no Debian entries found in the apt configuration')
with open(sys.argv[1], 'w') as out:
    for fields in stanzas:
        out.write('Types: deb-src\n')
        for key in ('uris', 'suites', 'components', 'signed-by'):
            if fields.get(key):
                out.write('%s: %s\n' % (key.title(), fields[key]))
        out.write('\n')
EOF

apt_private() {
  apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APT/sources.list.d" \
    -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" -o Dir::Cache::pkgcache= \
    -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User=root "$@" </dev/null
}
apt_private update >"$WORK/apt-update.log" 2>&1 || { cat "$WORK/apt-update.log" >&2; exit 1; }
(cd "$WORK/download" && apt_private source --download-only "$PACKAGE") >"$WORK/apt-source.log" 2>&1 \
  || { cat "$WORK/apt-source.log" >&2; exit 1; }
dsc=$(ls "$WORK/download"/${PACKAGE}_*.dsc)
dpkg-source -x "$dsc" "$WORK/src" >"$WORK/dpkg-source.log" 2>&1 \
  || { cat "$WORK/dpkg-source.log" >&2; exit 1; }

cmake -S "$WORK/src" -B "$WORK/build" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_ASM_NASM_COMPILER=nasm -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DWITH_TURBOJPEG=OFF \
  >"$WORK/configure.log" 2>&1 || { cat "$WORK/configure.log" >&2; exit 1; }
if ! grep -q 'SIMD extensions: x86_64' "$WORK/configure.log"; then
  grep -i simd "$WORK/configure.log" >&2 || true
  echo "error: $PACKAGE was configured without its x86_64 SIMD extensions" >&2
  exit 1
fi
cmake --build "$WORK/build" -j "$(nproc)" >"$WORK/build.log" 2>&1 || { tail -50 "$WORK/build.log" >&2; exit 1; }
cmake --install "$WORK/build" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log" >&2; exit 1; }
symbols=$(x86_64-w64-mingw32-nm "$PREFIX/lib/libjpeg.a" 2>/dev/null || true)
if ! grep -q ' T jsimd_idct_islow_avx2$' <<<"$symbols"; then
  echo "error: $PREFIX/lib/libjpeg.a holds no SIMD routines" >&2
  exit 1
fi
touch "$PREFIX/.vela-built"
echo "$PACKAGE $(basename "$dsc" .dsc | cut -d_ -f2) built with SIMD into $PREFIX"
