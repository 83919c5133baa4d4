#!/usr/bin/env bash
# The real executables, as a user runs them, from a working folder that is neither the build tree nor
# the repository:
#   1. starts that are refused (bad options, folders, CA file, settings assets) exit 2 with a message
#      and write nothing;
#   2. the sandbox, answering every request after DELAY_MS;
#   3. "vorbalina --play --fast" on a fresh data folder plays the first puzzle;
#   4. a second process (paced frames) on the same folder goes on at the next puzzle.
#
#   process_test.sh GAME SANDBOX ASSETS DELAY_MS
set -uo pipefail
game="$1"
sandbox="$2"
assets="$3"
delay="$4"

work="$(mktemp -d)"
sandbox_pid=""
cleanup() {
    if [[ -n "$sandbox_pid" ]] && kill -0 "$sandbox_pid" 2>/dev/null; then
        kill -TERM "$sandbox_pid" 2>/dev/null
        wait "$sandbox_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
mkdir -p "$work/elsewhere"
cd "$work/elsewhere" || exit 1

# --- refused starts ---------------------------------------------------------------------------------
# Assets that cannot be used: an empty local-file key, a settings asset missing, one that does not parse.
for broken in no-key no-hosts bad-game; do
    cp -rL "$assets" "$work/assets-$broken"
done
sed -i 's/"localFileKey": *"[^"]*"/"localFileKey": ""/' "$work/assets-no-key/framework/QorSettings.json"
rm "$work/assets-no-hosts/framework/AppServicesHosts.json"
echo '{"serverEnvironment": ' >"$work/assets-bad-game/game/IComponent.json"
: >"$work/a-file"

# Each case: the arguments (one string, split on spaces), then a piece of the expected message.
refused=(
    "--frames abc|--frames takes a whole number"
    "--frames 0|--frames takes a whole number"
    "--frames 12x|--frames takes a whole number"
    "--sandbox-port abc|--sandbox-port takes a whole number"
    "--sandbox-port 70000|--sandbox-port takes a whole number"
    "--data|--data needs a value"
    "--data $work/a-file|is not a folder"
    "--data /proc|cannot be written"
    "--ca-file $work/missing.pem|--ca-file $work/missing.pem is not a readable file"
    "--assets $work/missing|is not a folder"
    "--assets $work/assets-no-key|no local-file key"
    "--assets $work/assets-no-hosts|AppServicesHosts.json cannot be read"
    "--assets $work/assets-bad-game|IComponent.json cannot be read"
    "--bogus|unknown option --bogus"
)
for entry in "${refused[@]}"; do
    args="${entry%%|*}"
    expected="${entry#*|}"
    rm -rf "$work/refused-data"
    # shellcheck disable=SC2086 # the arguments are split on purpose
    "$game" --data "$work/refused-data" --frames 5 $args >"$work/out" 2>"$work/err"
    status=$?
    [[ $status -eq 2 ]] || fail "[$args] exit status $status, not 2"
    grep -qF -- "$expected" "$work/err" || fail "[$args] no \"$expected\" in: $(head -c 300 "$work/err")"
    # Refused before the game starts: no data folder made (unless --data itself was the bad one).
    [[ ! -e "$work/refused-data" ]] || fail "[$args] wrote $work/refused-data"
done
# An empty value is refused too.
"$game" --data "" --frames 5 >/dev/null 2>"$work/err"
status=$?
[[ $status -eq 2 ]] && grep -q -- "--data needs a value" "$work/err" || fail "[--data \"\"] status $status: $(cat "$work/err")"

# The sandbox reads its numbers as strictly.
for args in "--delay abc" "--delay 60001" "--seconds -1" "--key 12x" "--delay"; do
    # shellcheck disable=SC2086
    "$sandbox" $args >"$work/out" 2>"$work/err"
    status=$?
    [[ $status -eq 2 ]] || fail "[sandbox $args] exit status $status, not 2"
    grep -qE -- "takes a whole number|missing value" "$work/err" || fail "[sandbox $args] said: $(cat "$work/err")"
done

# --- the sandbox --------------------------------------------------------------------------------------
"$sandbox" --delay "$delay" >"$work/sandbox.out" 2>"$work/sandbox.log" &
sandbox_pid=$!
start_line=""
for _ in $(seq 1 300); do
    start_line="$(grep -m1 '^vorbalina-sandbox ' "$work/sandbox.out")"
    [[ -n "$start_line" ]] && break
    kill -0 "$sandbox_pid" 2>/dev/null || break
    sleep 0.1
done
if [[ -z "$start_line" ]]; then
    echo "FAILED: the sandbox did not start:"
    cat "$work/sandbox.log"
    exit 1
fi
port="$(sed -n 's/.* port=\([0-9]*\).*/\1/p' <<<"$start_line")"
ca_file="$(sed -n 's/.* ca-file=\([^ ]*\).*/\1/p' <<<"$start_line")"

# --- two processes on one data folder ------------------------------------------------------------------
play() {
    local name="$1"
    shift
    "$game" --sandbox-port "$port" --ca-file "$ca_file" --data "$work/data" --play "$@" \
        >"$work/$name.out" 2>"$work/$name.log"
    local status=$?
    if [[ $status -ne 0 ]]; then
        fail "$name: exit status $status"
        cat "$work/$name.out"
        tail -n 30 "$work/$name.log"
    fi
}
play first --fast --puzzle-only
grep -q '^lobby: level 1, puzzle 1 of ' "$work/first.out" || fail "first: did not start at puzzle 1"
grep -q '^end screens played: .*; next: level 1, puzzle 2' "$work/first.out" || fail "first: did not reach puzzle 2"
[[ -n "$(ls -A "$work/data" 2>/dev/null)" ]] || fail "first: nothing was saved in the data folder"

play second --puzzle-only
grep -q '^lobby: level 1, puzzle 2 of ' "$work/second.out" || fail "second: did not go on at puzzle 2"
grep -q '^coaching board' "$work/second.out" && fail "second: coached again"
grep -q '^end screens played: .*; next: level 1, puzzle 3' "$work/second.out" || fail "second: did not reach puzzle 3"

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
