#!/bin/sh
# Runs a cross-built Windows program under Wine for CTest.
# The caller may name a prefix in WINEPREFIX; otherwise Wine uses its default.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
