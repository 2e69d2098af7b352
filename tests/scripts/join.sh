#!/usr/bin/env bash
# What ./run tells a second player who plays from another account of the machine, whose data folder holds no key: the
# line for a second player says where the server's key stands, and so does the refusal without one.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/join.sh"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failed=0
expect() {
    if ! eval "$2"; then
        echo "FAILED: $1"
        failed=$((failed + 1))
    fi
}

unset KELVOS_SERVER_KEY
touch "$folder/settings.ini"
refusal=$(join_key "$folder/settings.ini" 2>&1 >/dev/null || true)
expect "without a key the join is refused" '! join_key "$folder/settings.ini" 2>/dev/null'
expect "the refusal says where the key stands: $refusal" '[[ $refusal == *CLIENT_GAE_AUTH_HEADER*settings.ini* ]]'
echo "CLIENT_GAE_AUTH_HEADER = OWN" >"$folder/settings.ini"
expect "the account's own key serves" '[[ $(join_key "$folder/settings.ini") == OWN ]]'
expect "a key given goes first" '[[ $(KELVOS_SERVER_KEY=GIVEN join_key "$folder/settings.ini") == GIVEN ]]'

hint=$(print_join_hint 8093 "$folder/first/settings.ini")
expect "the line joins the port: $hint" '[[ $hint == *"KELVOS_SERVER=http://127.0.0.1:8093 KELVOS_PLAYER=second ./run"* ]]'
expect "the line says where the key stands: $hint" \
    '[[ $hint == *"KELVOS_SERVER_KEY to the value of CLIENT_GAE_AUTH_HEADER in $folder/first/settings.ini"* ]]'

echo "$((6 - failed)) passed, $failed failed"
((failed == 0))
