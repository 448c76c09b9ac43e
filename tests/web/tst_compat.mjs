// SPDX-License-Identifier: MIT
// The page against the oldest browsers it supports (package.json's
// browserslist): its scripts through ESLint (eslint.config.mjs), its style
// sheet and page by MDN's compatibility data: each property, each keyword
// of a property's value, each unit, function, selector and element that
// MDN lists must be in every browser of the list, unprefixed or with a
// prefix the sheet also writes in the same rule. Run by make web-test.
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { ESLint } from 'eslint';
import { bcd, describe, missingFrom, oldest } from './compat.mjs';
import { repo } from './lib.mjs';
import { kPageScripts } from '../../eslint.config.mjs';

test('the oldest browsers: Safari and iOS 15.4, Firefox 115, Chrome and Edge 108', () => {
    assert.deepEqual(oldest, { safari: 15.4, safari_ios: 15.4, firefox: 115, chrome: 108, edge: 108 });
});

test('the scripts use only what those browsers have', async () => {
    const eslint = new ESLint({ cwd: repo });
    const results = await eslint.lintFiles(kPageScripts);
    const problems = results.flatMap((r) => r.messages.map((m) => `${path.relative(repo, r.filePath)}:${m.line}: ${m.message}`));
    assert.deepEqual(problems, []);
    assert.ok(results.length >= 3, 'the page\'s scripts were linted');
});

// What a style sheet uses that MDN lists, with the browsers that lack it.
// A value after a declaration of the same property that all have is a
// fallback's successor, and passes; so does the cursor, which iOS has not
// (there is no pointer to draw it for).
const kNoPointer = new Set(['cursor']);
// A rule inside @media (forced-colors: active) runs only in a browser that
// has forced colours, so only those must have what it uses (Safari has
// none: it never reads the rule).
const kForcedColours = ['firefox', 'chrome', 'edge'];
function forcedBlocks(css) {
    const blocks = [];
    for (const m of css.matchAll(/@media\s*\(forced-colors:\s*active\)\s*\{/g)) {
        let depth = 1;
        let at = m.index + m[0].length;
        for (; at < css.length && depth; ++at)
            depth += css[at] === '{' ? 1 : css[at] === '}' ? -1 : 0;
        blocks.push([m.index, at]);
    }
    return blocks;
}
function cssProblems(sheet) {
    const problems = [];
    const css = sheet.replace(/\/\*[\s\S]*?\*\//g, '');
    const forced = forcedBlocks(css);
    const units = { dvh: 'viewport_percentage_units_dynamic', svh: 'viewport_percentage_units_small',
                    lvh: 'viewport_percentage_units_large', dvw: 'viewport_percentage_units_dynamic' };
    for (const rule of css.matchAll(/([^{}]+)\{([^{}]*)\}/g)) {
        const [, selectors, body] = rule;
        const only = forced.some(([from, to]) => rule.index > from && rule.index < to) ? kForcedColours : null;
        const report = (what, entry, prefix) => {
            const missing = missingFrom(entry, prefix).filter((b) => !only || only.includes(b));
            if (missing.length)
                problems.push(`${selectors.trim()}: ${what} is missing from ${describe(missing)}`);
        };
        for (const [, kind, name] of selectors.matchAll(/(::?)([a-z-]+)/g))
            report(`${kind}${name}`, bcd.css.selectors[name]);
        const declarations = body.split(';').map((d) => d.trim()).filter(Boolean)
            .map((d) => [d.slice(0, d.indexOf(':')).trim(), d.slice(d.indexOf(':') + 1).trim()]);
        const names = new Set(declarations.map(([p]) => p));
        const fallbacks = new Set();
        for (const [property, value] of declarations) {
            if (property.startsWith('-') || kNoPointer.has(property) || fallbacks.has(property))
                continue;
            fallbacks.add(property);
            const prefix = ['-webkit-', '-moz-'].find((p) => names.has(p + property)) ?? '';
            const entry = bcd.css.properties[property];
            assert.ok(entry, `${property}: a property MDN knows`);
            report(property, entry, prefix);
            // A custom property's name is the page's own word, not a keyword.
            const words = value.replace(/!important/, '').replace(/--[\w-]+/g, '');
            for (const word of words.match(/[a-z][a-z-]*/gi) ?? []) {
                if (entry[word]?.__compat)
                    report(`${property}: ${word}`, entry[word], prefix);
                if (value.includes(`${word}(`) && bcd.css.types[word])
                    report(`${word}()`, bcd.css.types[word]);
            }
            for (const [, unit] of value.matchAll(/\d(dvh|svh|lvh|dvw)\b/g))
                report(unit, bcd.css.types.length[units[unit]]);
        }
    }
    return problems;
}

test('the style sheet uses only what those browsers have', async () => {
    assert.deepEqual(cssProblems(await readFile(path.join(repo, 'web/style.css'), 'utf8')), []);
    // The check itself: what Safari 15.4 lacks is found, and a prefix the
    // rule also writes is accepted.
    assert.deepEqual(cssProblems('.a { overflow: clip; user-select: none; height: 10dvh; }\n.b:has(p) { color: red; }'), [
        '.a: overflow: clip is missing from safari 15.4, safari_ios 15.4',
        '.a: user-select is missing from safari 15.4, safari_ios 15.4',
        '.b:has(p): :has is missing from firefox 115',
    ]);
    assert.deepEqual(cssProblems('.a { -webkit-user-select: none; user-select: none; overflow: hidden; overflow: clip; }'), []);
    // What only forced colours read is held to the browsers that have them.
    assert.deepEqual(cssProblems('@media (forced-colors: active) { .a { forced-color-adjust: none; } }\n.b { forced-color-adjust: none; }'), [
        '.b: forced-color-adjust is missing from safari 15.4, safari_ios 15.4',
        '.b: forced-color-adjust: none is missing from safari 15.4, safari_ios 15.4',
    ]);
});

test('the page\'s elements are in those browsers', async () => {
    const html = await readFile(path.join(repo, 'web/index.html'), 'utf8');
    const dir = path.join(repo, 'web');
    const scripts = await Promise.all((await readdir(dir)).filter((f) => f.endsWith('.js'))
        .map((f) => readFile(path.join(dir, f), 'utf8')));
    const made = scripts.flatMap((s) => [...s.matchAll(/el\('([a-z][a-z0-9]*)'/g)]);
    const tags = new Set([...html.matchAll(/<([a-z][a-z0-9]*)/g), ...made].map((m) => m[1]));
    assert.ok(tags.has('dialog'));
    const missing = [...tags].filter((t) => bcd.html.elements[t] && missingFrom(bcd.html.elements[t]).length);
    assert.deepEqual(missing, []);
});
