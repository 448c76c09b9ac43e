// SPDX-License-Identifier: MIT
// The oldest browsers the page supports (package.json's browserslist) and
// MDN's compatibility data, for the page's compatibility checks
// (eslint.config.mjs and tst_compat.mjs).
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import browserslist from 'browserslist';

export const bcd = createRequire(import.meta.url)('@mdn/browser-compat-data');
const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// The oldest version of each browser of the list, by MDN's names.
const kNames = { safari: 'safari', ios_saf: 'safari_ios', firefox: 'firefox', chrome: 'chrome', edge: 'edge' };
export const oldest = {};
for (const entry of browserslist(undefined, { path: repo })) {
    const [name, version] = entry.split(' ');
    const key = kNames[name];
    const v = Number(version.split('-')[0]);
    if (key && (!(key in oldest) || v < oldest[key]))
        oldest[key] = v;
}

const number = (v) => Number(String(v).replace('≤', ''));

// Whether a support statement covers the version: added in it or before and
// not removed by it ("≤79" counts as 79; no data as supported). `prefix`:
// the prefix the page also writes the feature with, if any.
export function supports(statement, version, prefix = '') {
    if (statement === undefined)
        return true;
    return [statement].flat().some((s) => {
        if (s.flags || s.alternative_name || (s.prefix && s.prefix !== prefix))
            return false;
        if (s.version_removed && number(s.version_removed) <= version)
            return false;
        const added = s.version_added;
        if (added === true || added === null)
            return true;
        if (added === false || added === 'preview')
            return false;
        return number(added) <= version;
    });
}

// The browsers of the list that lack a feature (a __compat entry of MDN's).
export function missingFrom(entry, prefix = '') {
    const support = entry?.__compat?.support ?? {};
    return Object.keys(oldest).filter((b) => !supports(support[b], oldest[b], prefix));
}

const kOrder = ['safari', 'safari_ios', 'firefox', 'chrome', 'edge'];
export const describe = (browsers) => [...browsers].sort((a, b) => kOrder.indexOf(a) - kOrder.indexOf(b))
    .map((b) => `${b} ${oldest[b]}`).join(', ');
