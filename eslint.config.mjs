// SPDX-License-Identifier: MIT
// make web-test's check of the page's scripts against the oldest browsers
// the page supports (package.json's browserslist), by MDN's compatibility
// data: the syntax of ES2022 at most; every global and static member
// (eslint-plugin-compat); and every member read or called on an object
// (quirsel/members below), which eslint-plugin-compat leaves out because it
// cannot tell an object's type: a member name is refused when every
// interface or built-in that has it is missing from one of the browsers.
import compat from 'eslint-plugin-compat';
import { bcd, describe, missingFrom } from './tests/web/compat.mjs';

// Each member name of the web APIs and of JavaScript's built-ins, with the
// browsers of the list that lack it everywhere it exists.
const members = new Map();
for (const tree of [bcd.api, bcd.javascript.builtins]) {
    for (const entries of Object.values(tree)) {
        for (const [name, entry] of Object.entries(entries)) {
            if (name === '__compat' || !entry.__compat)
                continue;
            const missing = missingFrom(entry);
            const known = members.get(name);
            members.set(name, known ? known.filter((b) => missing.includes(b)) : missing);
        }
    }
}

const quirsel = {
    rules: {
        members: {
            meta: { type: 'problem', schema: [] },
            // Names that the file's own objects define (keys, class members,
            // assigned members) are the program's, not the browser's.
            create(context) {
                const own = new Set();
                const used = [];
                const key = (node) => {
                    if (!node.computed && node.key?.type === 'Identifier')
                        own.add(node.key.name);
                };
                return {
                    Property: key,
                    MethodDefinition: key,
                    PropertyDefinition: key,
                    AssignmentExpression(node) {
                        if (node.left.type === 'MemberExpression' && !node.left.computed)
                            own.add(node.left.property.name);
                    },
                    MemberExpression(node) {
                        if (!node.computed && node.property.type === 'Identifier')
                            used.push(node.property);
                    },
                    'Program:exit'() {
                        for (const name of used) {
                            const missing = own.has(name.name) ? [] : members.get(name.name);
                            if (missing?.length) {
                                context.report({
                                    node: name,
                                    message: `${name.name} is missing from ${describe(missing)}`,
                                });
                            }
                        }
                    },
                };
            },
        },
    },
};

// The page's scripts, which the oldest browsers it supports must run.
export const kPageScripts = ['web/**/*.js', 'src/web/quirsel.js', 'src/web/site/offline.js'];

export default [
    {
        files: kPageScripts,
        languageOptions: { ecmaVersion: 2022, sourceType: 'module' },
        plugins: { compat, quirsel },
        rules: { 'compat/compat': 'error', 'quirsel/members': 'error' },
    },
];
