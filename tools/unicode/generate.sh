#!/usr/bin/env bash
# Installs the pinned Unicode 5.2 data package and regenerates the committed character table.
set -euo pipefail
cd "$(dirname "$0")"
npm ci --no-audit --no-fund
node generate.js
