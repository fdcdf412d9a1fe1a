#!/usr/bin/env bash
# Starts zwirnel.exe under Wine with the real Windows platform on a virtual X display, in a
# Wine prefix of its own, and drives it as a user would with keys and clicks: it scans a
# fixture folder through the search dialog, deletes one file of a set and quits; then the
# file has to be gone, its copies there, and the settings in the registry.
set -euo pipefail
usage="usage: desktop_smoke_test.sh ZWIRNEL_EXE RUNNER..."
program=${1:?$usage}
shift
runner=("${@:?$usage}")
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 77; }
done

work=$(mktemp -d)
export ZWIRNEL_WINEPREFIX=$work/prefix
cleanup() {
    WINEPREFIX=$ZWIRNEL_WINEPREFIX wineserver -k 2>/dev/null || true
    [[ -n ${display_pid:-} ]] && kill "$display_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
wine_run() { timeout 60 "${runner[@]}" "$@"; }

# Waits until a window of exactly this title is shown, and prints its id.
wait_for_window() {
    local title=$1 id
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1 || true)
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Gives the window the keyboard; a window just shown may not take it yet.
focus() {
    for _ in $(seq 200); do
        xdotool windowfocus --sync "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Repeats what a user does (focus a window, then keys or a click) until a window of this
# title shows: on a busy machine the first key may come before the program listens.
until_shown() {
    local title=$1 id
    shift
    for _ in $(seq 30); do
        "$@"
        for _ in $(seq 20); do
            id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1 || true)
            [[ -n $id ]] && { echo "$id"; return 0; }
            sleep 0.1
        done
    done
    return 1
}
until_gone() {
    local id=$1
    shift
    for _ in $(seq 30); do
        "$@"
        for _ in $(seq 20); do
            xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$id" || return 0
            sleep 0.1
        done
    done
    return 1
}
press() {
    focus "$1" || return 0
    shift
    xdotool "$@"
}

mkdir -p "$work/fixture/a" "$work/fixture/b"
printf 'the same content' >"$work/fixture/a/first.txt"
printf 'the same content' >"$work/fixture/b/second.txt"
printf 'only once' >"$work/fixture/a/single.txt"

# Before Wine's first program: the prefix's desktop process takes the display it finds then.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
display_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

# The search dialog opens on the folder page with the fixture chosen; settings are kept.
key='HKCU\Software\Q57\Zwirnel'
wine_run reg add "$key" /v SaveSettings /t REG_DWORD /d 1 /f >/dev/null
wine_run reg add "$key" /v SearchPage /t REG_DWORD /d 1 /f >/dev/null
wine_run reg add "$key" /v LastDir /t REG_SZ /d "$(windows_path "$work/fixture")" /f >/dev/null

timeout 180 "${runner[@]}" "$program" >"$work/program.log" 2>&1 &
program_pid=$!

main=$(wait_for_window Zwirnel) || fail "no main window titled Zwirnel"
search=$(until_shown 'Suchen\.\.\.' press "$main" key ctrl+s) || fail "Ctrl+S showed no search dialog"
until_shown 'Status: [0-9]+%' press "$search" key Return >/dev/null || fail "OK started no scan"
wait_for_window 'Status: 100%' >/dev/null || fail "the scan did not end"

# Without a window manager nothing raises the main window again; the first file's row lies
# below the filter field and the first set's header.
question=$(until_shown 'Löschen' press "$main" mousemove --window "$main" 120 148 click 1 sleep 0.5 key Delete) ||
    fail "Delete asked nothing"
until_gone "$question" press "$question" key Return || fail "the question took no answer"  # "Ja"
for _ in $(seq 100); do
    [[ -e $work/fixture/a/first.txt && -e $work/fixture/b/second.txt ]] || break
    sleep 0.1
done
remaining=$(find "$work/fixture" -type f | wc -l)
[[ $remaining -eq 2 ]] || fail "expected one of the two copies deleted, $remaining files are left"
[[ -e $work/fixture/a/single.txt ]] || fail "the single file went"

focus "$main" || fail "the main window never took the keyboard"
xdotool key alt+F4
wait "$program_pid" || fail "zwirnel.exe ended with status $? (log: $(cat "$work/program.log"))"

settings=$(wine_run reg query "$key" /s)
for expected in 'SaveSettings +REG_DWORD +0x1' 'Width +REG_DWORD' 'LastDir +REG_SZ' \
    'Title +REG_SZ +Suchergebnisse' 'Group +REG_DWORD +0x808080'; do
    grep -Eq "$expected" <<<"$settings" || fail "no \"$expected\" in the registry:"$'\n'"$settings"
done
echo "zwirnel.exe scanned, deleted and kept its settings in the registry"
