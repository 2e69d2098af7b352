# Shared by the scripts that build. Source it, and the working folder is the checkout's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

# install_packages [PACKAGE...]: installs those of scripts/packages.txt, and the given ones, that are missing.
install_packages() {
    local missing=() package sudo=
    for package in $(sed 's/#.*//' scripts/packages.txt) "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing missing Debian packages: ${missing[*]}"
    if ((EUID != 0)); then
        echo "This needs administrator rights, so sudo may ask for your password."
        sudo=sudo
    fi
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
    [[ -e compile_commands.json ]] || ln -sf "build/$preset/compile_commands.json" .
    # A compiler can take well over a gigabyte, so memory limits the jobs as cores do.
    local cores memory
    cores=$(nproc)
    memory=$(awk '/MemTotal/ {print int($2 / 1500000) + 1}' /proc/meminfo)
    ninja -C "build/$preset" -j "${JOBS:-$((cores < memory ? cores : memory))}" "$@"
}
