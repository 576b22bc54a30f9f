# Shared steps of scripts/run and scripts/test: packages, build, a private PostgreSQL cluster.
# Sourced, not run.
ZELVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PG_BIN=/usr/lib/postgresql/15/bin
PG_OS_USER=zelvopg

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

ensure_packages() {
  local missing=()
  while read -r p; do
    [ -z "$p" ] || [ "${p#\#}" != "$p" ] && continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done < "$ZELVO_ROOT/scripts/packages.txt"
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

build_project() {
  local dir=$1; shift
  local gen=()
  command -v ninja >/dev/null && [ ! -f "$dir/Makefile" ] && gen=(-G Ninja)
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  # The cache lives outside the clone and paths are taken relative to it, so a fresh clone or a second
  # work tree on the same machine compiles from the same cache.
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvo/ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ZELVO_ROOT} CCACHE_NOHASHDIR=true
  # Each compile hashes the precompiled header (some 180 MB); the inode cache keeps that hash between them.
  export CCACHE_INODECACHE=${CCACHE_INODECACHE:-true}
  cmake -S "$ZELVO_ROOT" -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# hand_to_owner BUILDDIR COMMAND...: a run as root on a clone another user owns goes on as that user (once the
# packages are in), so the build and the cluster stay usable by that user's own runs; the build and work folders
# an earlier run as root left are given back to them first. A clone whose cluster a run as root made (it belongs
# to $PG_OS_USER) goes on being run as root.
hand_to_owner() {
  local builddir=$1 owner data=$ZELVO_ROOT/var/pg/data f
  shift
  [ "$(id -u)" = 0 ] || return 0
  owner=$(stat -c %U "$ZELVO_ROOT")
  [ "$owner" != root ] || return 0
  # An owner this machine does not know (files unpacked with a foreign uid) cannot take the run over.
  getent passwd "$owner" >/dev/null || return 0
  if [ -e "$data" ] && [ "$(stat -c %U "$data")" = "$PG_OS_USER" ]; then
    return 0
  fi
  for f in "$builddir" "$ZELVO_ROOT/var/work"; do
    if [ -d "$f" ] && [ -n "$(find "$f" ! -user "$owner" -print -quit)" ]; then
      chown -R "$owner:$(id -gn "$owner")" "$f"
    fi
  done
  echo "setup: going on as $owner, who owns $ZELVO_ROOT"
  # root's own folders are no use to that user.
  local runtime=/run/user/$(id -u "$owner")
  [ -d "$runtime" ] || runtime=
  exec runuser -u "$owner" -- env -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    -u XDG_RUNTIME_DIR ${runtime:+"XDG_RUNTIME_DIR=$runtime"} "$@"
}

# check_writable PATH...: a run as a normal user stops up front, naming the owner, when a folder it must write
# is another user's (left by a run as root, say) instead of failing half-way.
check_writable() {
  local f owner
  [ "$(id -u)" != 0 ] || return 0
  for f in "$@"; do
    if [ -e "$f" ] && [ ! -w "$f" ]; then
      owner=$(stat -c %U "$f")
      if [ "$owner" = root ] || [ "$owner" = "$PG_OS_USER" ]; then
        echo "setup: $f was made by a run as root (it belongs to $owner): run $(basename "$0") as root" >&2
      else
        echo "setup: $f belongs to $owner: run $(basename "$0") as $owner" >&2
      fi
      exit 1
    fi
  done
}

# Runs a command as the cluster's owner (an unprivileged user when we are root).
as_pg() {
  if [ "$(id -u)" = 0 ]; then runuser -u "$PG_OS_USER" -- "$@"; else "$@"; fi
}

# The clusters' owner when we are root: an unprivileged system user, made once. Callers that start clusters
# in parallel call this first, since two useradd at once can leave one of them without the user.
ensure_pg_user() {
  if [ "$(id -u)" = 0 ]; then
    id "$PG_OS_USER" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$PG_OS_USER"
  fi
}

# The path of libfaketime, which sets a process's clock through LD_PRELOAD; empty when it is missing.
faketime_library() {
  ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -1 || true
}

# A folder the cluster's owner can write: the wanted one when it can, otherwise one under /var/tmp reached
# through a link at the wanted path (the folder itself is returned: the owner may not pass the link's parents).
# A folder holding another user's cluster, or files the owner cannot reach, is neither replaced nor taken
# over: this stops and says who should run it.
pg_dir() {
  local want=$1 owner
  mkdir -p "$want"
  if [ "$(id -u)" = 0 ]; then
    ensure_pg_user
    owner=$(stat -c %U "$want/data" 2>/dev/null || stat -c %U "$want")
    if [ -e "$want/data" ] && [ "$owner" != "$PG_OS_USER" ]; then
      echo "setup: the database cluster in $want belongs to $owner: run $(basename "$0") as $owner" >&2
      return 1
    fi
    if [ ! -L "$want" ] && runuser -u "$PG_OS_USER" -- test -x "$(dirname "$want")"; then
      chown "$PG_OS_USER" "$want"
    fi
    if ! runuser -u "$PG_OS_USER" -- test -w "$want"; then
      if [ ! -L "$want" ] && ! rmdir "$want" 2>/dev/null; then
        echo "setup: $want holds files of $owner that $PG_OS_USER cannot reach, and they stay: run $(basename "$0")" \
          "as $owner, or let $PG_OS_USER pass the folders above it" >&2
        return 1
      fi
      local alt
      alt=/var/tmp/zelvo-pg-$(echo "$want" | md5sum | cut -c1-10)
      mkdir -p "$alt" && chown "$PG_OS_USER" "$alt" && chmod 700 "$alt"
      ln -sfn "$alt" "$want"
      want=$alt
    fi
  fi
  echo "$want"
}

# start_cluster DIR PORT [fast] [tcp]: creates the cluster on first use, starts it on a private socket (with
# tcp, also on 127.0.0.1 at the same port) and exports PGHOST, PGPORT, PGUSER and PGPASSWORD for the superuser.
# Returns non-zero when the server does not start (a taken port, for instance).
start_cluster() {
  local dir port fast tcp listen
  dir=$(pg_dir "$1") || return 1
  port=$2; fast=${3:-}; tcp=${4:-}
  listen=""
  [ "$tcp" = tcp ] && listen="-c listen_addresses=127.0.0.1"
  local data=$dir/data sock=$dir/sock
  # The limit is in bytes: an accented letter of the path takes two.
  if [ "$(printf %s "$sock" | wc -c)" -gt 80 ]; then
    sock=/tmp/zelvo-sock-$(echo "$dir" | md5sum | cut -c1-10)
  fi
  as_pg mkdir -p "$sock" 2>/dev/null || { mkdir -p "$sock"; [ "$(id -u)" = 0 ] && chown "$PG_OS_USER" "$sock"; }
  if [ ! -f "$data/PG_VERSION" ]; then
    local pw
    pw=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
    rm -f "$dir/superpass.tmp"
    (umask 077 && echo "$pw" > "$dir/superpass.tmp")
    [ "$(id -u)" = 0 ] && chown "$PG_OS_USER" "$dir/superpass.tmp"
    as_pg "$PG_BIN/initdb" -D "$data" -U zelvo_admin --pwfile="$dir/superpass.tmp" -A scram-sha-256 \
      -E UTF8 --locale=C.UTF-8 >/dev/null
    mv "$dir/superpass.tmp" "$dir/superpass"
    chmod 600 "$dir/superpass"
    {
      echo "listen_addresses = ''"
      echo "max_connections = 300"
      echo "password_encryption = 'scram-sha-256'"
      if [ "$fast" = fast ]; then
        echo "fsync = off"; echo "synchronous_commit = off"; echo "full_page_writes = off"
      fi
    } | as_pg tee -a "$data/postgresql.conf" >/dev/null
  fi
  export PGHOST=$sock PGPORT=$port PGUSER=zelvo_admin PGPASSWORD
  PGPASSWORD=$(cat "$dir/superpass")
  ZELVO_CLUSTER_DATA=$data
  if ! as_pg "$PG_BIN/pg_ctl" -D "$data" status >/dev/null 2>&1; then
    # pg_ctl hands the options to sh: the folder goes quoted, whatever its name holds.
    local quoted=${sock//\'/\'\\\'\'}
    as_pg "$PG_BIN/pg_ctl" -D "$data" -l "$dir/server.log" -w -t 60 \
      -o "-p $port -k '$quoted' $listen" start >/dev/null || return 1
  fi
}

# start_cluster on a free port, found by trying random ones.
start_cluster_on_free_port() {
  local attempt
  for attempt in $(seq 20); do
    start_cluster "$1" $((20000 + RANDOM % 40000)) "${2:-}" "${3:-}" && return 0
  done
  return 1
}

stop_cluster() {
  [ -n "${ZELVO_CLUSTER_DATA:-}" ] && as_pg "$PG_BIN/pg_ctl" -D "$ZELVO_CLUSTER_DATA" -m fast -w stop >/dev/null 2>&1 || true
}

# start_test_cluster BUILDDIR [fast]: a throw-away cluster under BUILDDIR/pgtest (stopped at exit) with the
# schema and demo data in a template database, and the environment the tests and benchmarks read. Besides
# its socket the cluster listens on 127.0.0.1, where tests put a relay between a session and the server; the
# port is a free one, found by trying. Without fast, commits are durable (the benchmarks' figures).
start_test_cluster() {
  local builddir=$1 fast=${2:-}
  pgdir=$builddir/pgtest
  if [ -d "$pgdir" ]; then
    ZELVO_CLUSTER_DATA=$pgdir/data stop_cluster
    rm -rf "$(readlink -f "$pgdir")" "$pgdir"
  fi
  trap stop_cluster EXIT
  start_cluster_on_free_port "$pgdir" "$fast" tcp ||
    { echo "the test cluster does not start (see $pgdir/server.log)" >&2; exit 1; }

  "$ZELVO_ROOT/db/install.sh" zelvo_template --demo
  psql -X -q -d postgres -v ON_ERROR_STOP=1 <<'SQL'
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelvo_prueba') THEN
    CREATE ROLE zelvo_prueba LOGIN PASSWORD 'prueba' IN ROLE zelvo_usuarios;
  END IF;
END $$;
SQL

  export ZELVO_PGHOST=$PGHOST ZELVO_PGPORT=$PGPORT ZELVO_PGSUPERUSER=$PGUSER ZELVO_PGSUPERPASS=$PGPASSWORD
  export ZELVO_PGTCPHOST=127.0.0.1 ZELVO_PGLOG=$pgdir/server.log
  export ZELVO_TEMPLATE=zelvo_template ZELVO_TEST_USER=zelvo_prueba ZELVO_TEST_PASSWORD=prueba
  export ZELVO_NO_OPEN=1 ZELVO_RESOURCES=$ZELVO_ROOT/resources ZELVO_SOURCE=$ZELVO_ROOT
  export LANG=C.UTF-8
}
