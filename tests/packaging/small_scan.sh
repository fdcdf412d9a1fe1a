# Sourced by the install tests.
# small_scan PROGRAM FOLDER: makes two equal files and another one in FOLDER (a new name)
# and fails unless PROGRAM lists exactly the two equal ones.
small_scan() {
    local program=$1 folder=$2
    mkdir "$folder"
    printf 'gleich' >"$folder/eins"
    printf 'gleich' >"$folder/zwei"
    printf 'anders' >"$folder/drei"
    local output expected
    output=$("$program" --quiet "$folder" | LC_ALL=C sort)
    expected=$(printf '%s\n' "$folder/eins" "$folder/zwei")
    if [[ $output != "$expected" ]]; then
        echo "$program found other duplicates: $output" >&2
        return 1
    fi
}
