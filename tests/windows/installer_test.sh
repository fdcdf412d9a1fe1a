#!/usr/bin/env bash
# Runs the Windows installer silently in a new Wine prefix of its own and checks that it puts
# exactly the dist folder's files into Program Files\Zwirnel, with a Start-menu entry and an
# entry among the installed programs; that the installed zwirnel-cli.exe finds duplicates and
# zwirnel.exe starts and stays up with the installed Qt and its German texts; and that the
# uninstaller takes all of it away again but leaves the program's settings alone.
# Usage: installer_test.sh PACKAGES_DIR VERSION OFFSCREEN_PLUGIN
set -euo pipefail
packages=${1:?usage: installer_test.sh PACKAGES_DIR VERSION OFFSCREEN_PLUGIN} version=${2:?} offscreen_plugin=${3:?}
installer=$packages/Zwirnel-$version-win64-setup.exe

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1  # one server for all the runs below

fail() {
    echo "$*" >&2
    exit 1
}
# Every Windows program gets a time limit: under Wine one now and then never returns.
wine_run() {
    timeout 120 wine "$@"
}
windows_path() {
    local path=${1//\//\\}
    echo "Z:$path"
}
timeout 120 wineboot --init >/dev/null 2>&1

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zwirnel'
settings_key='HKCU\Software\Q57\Zwirnel'
program_dir=$WINEPREFIX/drive_c/Program\ Files/Zwirnel
shortcut=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Zwirnel.lnk
installed='C:\Program Files\Zwirnel'

wine_run "$installer" /S || fail "the installer failed (exit status $?)"

expected=$( (cd "$packages/dist" && find . -type f; echo ./uninstall.exe) | LC_ALL=C sort)
actual=$(cd "$program_dir" && find . -type f | LC_ALL=C sort)
diff <(echo "$expected") <(echo "$actual") >&2 || fail "installed other files than dist's (< expected, > installed)"
(cd "$packages/dist" && find . -type f -exec cmp {} "$program_dir/{}" \;) || fail "an installed file differs from dist's"
[[ -f $shortcut ]] || fail "no Start-menu entry"
wine_run reg query "$uninstall_key" /v UninstallString | grep -F "\"$installed\\uninstall.exe\"" >/dev/null ||
    fail "the uninstaller is not registered among the installed programs"

mkdir "$work/scan"
printf 'gleich' >"$work/scan/eins"
printf 'gleich' >"$work/scan/zwei"
printf 'anders' >"$work/scan/drei"
scan=$(windows_path "$work/scan")
found=$(wine_run "$installed\\zwirnel-cli.exe" --quiet "$scan" | tr -d '\r' | LC_ALL=C sort)
[[ $found == "$scan\\eins"$'\n'"$scan\\zwei" ]] || fail "the installed zwirnel-cli.exe found: $found"

# No display here, so the window system is Qt's offscreen one, which is not shipped: it comes
# from a folder of its own, everything else from the install folder, as Wine's traces show.
# Wine hands variables named QT_ to Windows programs only with WINE before them.
mkdir -p "$work/plugins/platforms"
cp "$offscreen_plugin" "$work/plugins/platforms/"
status=0
WINEQT_QPA_PLATFORM=offscreen WINEQT_PLUGIN_PATH=$(windows_path "$work/plugins") WINEDEBUG=+loaddll,+file \
    timeout 20 wine "$installed\\zwirnel.exe" >/dev/null 2>"$work/zwirnel.trace" || status=$?
[[ $status -eq 124 ]] ||
    fail "zwirnel.exe ended by itself (exit status $status): $(grep -v ':trace:' "$work/zwirnel.trace")"
traced=${installed//\\/\\\\}  # backslashes come doubled in the traces
for library in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll; do
    grep -qF "Loaded L\"$traced\\\\$library\"" "$work/zwirnel.trace" || fail "zwirnel.exe did not load the installed $library"
done
grep -F 'Loaded L"' "$work/zwirnel.trace" | grep -F "plugins\\\\platforms\\\\qoffscreen.dll\"" >/dev/null ||
    fail "zwirnel.exe did not load the offscreen platform"
grep -F 'CreateFileW' "$work/zwirnel.trace" | grep -F "$traced\\\\translations\\\\qtbase_de.qm\"" >/dev/null ||
    fail "zwirnel.exe did not open the installed German texts of Qt"

wine_run reg add "$settings_key\\Status" /v Kept /t REG_DWORD /d 1 /f >/dev/null
wine_run "$installed\\uninstall.exe" /S || fail "the uninstaller failed (exit status $?)"
# The uninstaller runs on from a copy of itself and is done when the install folder is gone.
for ((tenths = 0; tenths < 600; tenths++)); do
    [[ -e $program_dir ]] || break
    sleep 0.1
done
[[ ! -e $program_dir ]] || fail "the install folder is left: $(cd "$program_dir" && find .)"
[[ ! -e $shortcut ]] || fail "the Start-menu entry is left"
if wine_run reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "the entry among the installed programs is left"
fi
wine_run reg query "$settings_key\\Status" /v Kept >/dev/null || fail "the uninstaller removed the program's settings"
echo "$(basename "$installer"): installed, used and uninstalled"
