# What ./run tells a player who joins a server that runs already, and asks of him.

# join_key SETTINGS: the access key of the server that KELVOS_SERVER names, KELVOS_SERVER_KEY or else the one in this
# account's SETTINGS; without either, says where the key stands and fails.
join_key() {
    local key
    key=${KELVOS_SERVER_KEY:-$(sed -n 's/^CLIENT_GAE_AUTH_HEADER *= *//p' "$1" 2>/dev/null)}
    if [[ -z $key ]]; then
        echo "Set KELVOS_SERVER_KEY to the server's access key, the value of CLIENT_GAE_AUTH_HEADER in settings.ini in" \
            "the server's data folder: for a server that ./run started, ~/.local/share/kelvos/settings.ini of the" \
            "account that started it." >&2
        return 1
    fi
    echo "$key"
}

# print_join_hint PORT SETTINGS: the line with which another player of this machine joins the server of this account
# at PORT, and for one who plays from another account, whose own data folder holds no key or another, where the key
# stands.
print_join_hint() {
    echo "Another player on this machine can join with: KELVOS_SERVER=http://127.0.0.1:$1 KELVOS_PLAYER=second ./run"
    echo "From another account he also sets KELVOS_SERVER_KEY to the value of CLIENT_GAE_AUTH_HEADER in $2, which" \
        "only this account can read: give it only to those who are to play."
}
