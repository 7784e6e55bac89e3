# Sourced by the scripts that start the program or its tests.
# scratch_home DIR points HOME and the XDG base folders into DIR, which the
# caller made and removes, so that nothing the program remembers reaches the
# user's own folders or comes from them.
scratch_home() {
    for folder in home config data cache state runtime; do
        mkdir -p "$1/$folder"
    done
    chmod 700 "$1/runtime"
    HOME=$1/home
    XDG_CONFIG_HOME=$1/config
    XDG_DATA_HOME=$1/data
    XDG_CACHE_HOME=$1/cache
    XDG_STATE_HOME=$1/state
    XDG_RUNTIME_DIR=$1/runtime
    export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR
}
