#!/usr/bin/env bash
# Checks that a program that starts the engine, run by the launcher, leaves
# no process behind: when it leaves without ending the engine, when it hangs
# and is told to end (as a timeout does), and when it is killed. Every
# process of a run carries a mark in its environment, so what is left is
# found wherever it has gone. Without the launcher the first case leaves the
# engine's processes: the check would see them.
#
#   leaves-no-process.sh launcher scenario
set -uo pipefail
launcher=$1
scenario=$2
failed=0

left() { grep -lsz "^TEXTBOOK_RUN_MARK=$1\$" /proc/[0-9]*/environ | cut -d/ -f3; }

end_left() { for pid in $(left "$1"); do kill -9 "$pid" 2>/dev/null; done; }

# Starts the run in the background; says when the engine shows its page.
start() {
    local mark=$1; shift
    out=$(mktemp)
    TEXTBOOK_RUN_MARK=$mark "$@" >"$out" 2>/dev/null &
    run=$!
    for _ in $(seq 600); do
        grep -q shown "$out" && { rm -f "$out"; return 0; }
        kill -0 "$run" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$out"
    echo "the engine did not show its page: $*" >&2
    return 1
}

# Waits up to a minute for the run to end; a run that does not end is a fault.
finish() {
    for _ in $(seq 600); do
        kill -0 "$run" 2>/dev/null || { wait "$run"; return 0; }
        sleep 0.1
    done
    echo "FAIL: $1: the run did not end" >&2
    kill -KILL "$run"
    wait "$run"
    failed=1
}

expect_none() {
    local what=$1 mark=$2
    local pids
    pids=$(left "$mark")
    if [ -n "$pids" ]; then
        echo "FAIL: $what: left $(echo $pids | wc -w) processes: $(ps -o pid=,comm= -p $(echo $pids | tr ' ' ,) | tr '\n' ' ')" >&2
        end_left "$mark"
        failed=1
    else
        echo "PASS: $what"
    fi
}

# The scenario does leave processes when nothing ends them.
mark=bare-$$-$RANDOM
start "$mark" "$scenario" crash && wait "$run"
sleep 1
if [ -z "$(left "$mark")" ]; then
    echo "FAIL: without the launcher the scenario left nothing: the check shows nothing" >&2
    failed=1
else
    echo "PASS: without the launcher the engine's processes stay"
fi
end_left "$mark"

mark=crash-$$-$RANDOM
start "$mark" "$launcher" "$scenario" crash && finish "leaving"
expect_none "leaving without ending the engine" "$mark"

mark=term-$$-$RANDOM
if start "$mark" "$launcher" "$scenario" hang; then
    kill -TERM "$run"
    finish "told to end"
fi
expect_none "hung, told to end" "$mark"

mark=kill-$$-$RANDOM
if start "$mark" "$launcher" "$scenario" hang; then
    # The scenario itself, the launcher's only child.
    kill -KILL "$(pgrep -P "$run" | head -n1)"
    finish "killed"
fi
expect_none "hung, killed" "$mark"

exit $failed
