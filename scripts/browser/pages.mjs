// Opens the web pages of an unpacked Windows zip in a real browser, Debian's chromium run
// headless and driven by playwright-core, as a learner moves through them, and checks what
// each shows:
// - it loads with no console error, no script error and no failed request;
// - its title is its own heading (a manual page's, NAME(1), as mandoc shows it at its top);
// - its bar links to index.html, and to the pages before and after it, each of which links
//   back to it the other way;
// - no link leads to a folder, or to a file the zip does not hold;
// - its code blocks keep their columns: no line wraps, a block wider than the page scrolls
//   sideways, on a background of its own.
// Then a learner's path: index.html, a click to a manual page, a click on a name of its
// SEE ALSO to another, and the bar's Index link back to index.html. A screenshot of each
// kind of page is kept in SHOTS.
// Usage: node scripts/browser/pages.mjs ZIP_FOLDER SHOTS
import { chromium } from 'playwright-core';
import { existsSync, mkdirSync, readdirSync, statSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [top, shots] = process.argv.slice(2).map((folder) => resolve(folder));
if (!top || !shots) {
  console.error('usage: node scripts/browser/pages.mjs ZIP_FOLDER SHOTS');
  process.exit(2);
}
mkdirSync(shots, { recursive: true });

function pagesUnder(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return pagesUnder(path);
    return entry.name.endsWith('.html') ? [path] : [];
  });
}
const pages = pagesUnder(top).sort();
const faults = [];
const fault = (page, text) => faults.push(`${relative(top, page)}: ${text}`);

// The kinds of page, each with the one whose screenshot is kept.
const kinds = {
  index: 'index.html',
  readme: 'README.html',
  doc: 'docs/pitfalls.html',
  man: 'man/filecopy.html',
  source: 'points/savepoints.cpp.html',
  folder: 'common/index.html',
};

// The sandbox needs a user other than root, and CI runs as root; the pages are the zip's own.
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox'],
});
const context = await browser.newContext({ viewport: { width: 1200, height: 900 } });
const page = await context.newPage();
let errors = [];
page.on('console', (message) => message.type() === 'error' && errors.push(`console: ${message.text()}`));
page.on('pageerror', (error) => errors.push(`script error: ${error.message}`));
page.on('requestfailed', (request) => errors.push(`failed request: ${request.url()} (${request.failure()?.errorText})`));

// A link's file, or null for a link to another site or within the page.
function fileOf(href) {
  if (!href.startsWith('file:')) return null;
  return fileURLToPath(href.replace(/#.*$/, ''));
}

const bars = new Map();  // page -> {previous, next}, each a file or null
for (const file of pages) {
  errors = [];
  await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
  const seen = await page.evaluate(() => {
    const text = (node) => (node ? node.textContent.replace(/\s+/g, ' ').trim() : null);
    const bar = document.querySelector('nav.pages');
    const barLink = (selector) => (bar && bar.querySelector(selector) ? bar.querySelector(selector).href : null);
    const blocks = [...document.querySelectorAll('pre')].map((pre) => {
      const box = pre.parentElement.matches('div.sourceCode') ? pre.parentElement : pre;
      const code = pre.querySelector('code');
      return {
        whiteSpace: getComputedStyle(code || pre).whiteSpace,
        overflow: getComputedStyle(box).overflowX,
        background: getComputedStyle(box).backgroundColor,
        wide: box.scrollWidth > box.clientWidth,
      };
    });
    return {
      title: document.title,
      heading: text(document.querySelector('td.head-ltitle')) || text(document.querySelector('h1')),
      index: barLink('a:first-child'),
      previous: barLink('a[rel=prev]'),
      next: barLink('a[rel=next]'),
      links: [...document.querySelectorAll('a[href]')].map((link) => link.href),
      blocks,
    };
  });
  for (const error of errors) fault(file, error);
  if (seen.title !== seen.heading) fault(file, `its title "${seen.title}" is not its heading "${seen.heading}"`);
  if (!seen.index || fileOf(seen.index) !== join(top, 'index.html')) fault(file, 'its bar has no link to index.html');
  for (const href of seen.links) {
    const target = fileOf(href);
    if (target === null) continue;
    if (!existsSync(target)) fault(file, `a link to ${relative(top, target)}, which the zip does not hold`);
    else if (statSync(target).isDirectory()) fault(file, `a link to the folder ${relative(top, target)}`);
  }
  seen.blocks.forEach((block, at) => {
    const which = `code block ${at + 1}`;
    if (block.whiteSpace !== 'pre') fault(file, `${which} wraps its lines (white-space: ${block.whiteSpace})`);
    if (block.wide && block.overflow !== 'auto' && block.overflow !== 'scroll') fault(file, `${which} is cut at the page's edge`);
    if (block.background === 'rgba(0, 0, 0, 0)') fault(file, `${which} has no background`);
  });
  bars.set(file, { previous: seen.previous && fileOf(seen.previous), next: seen.next && fileOf(seen.next) });
}
for (const [file, { previous, next }] of bars) {
  if (next && bars.get(next)?.previous !== file) fault(file, `its next page, ${relative(top, next)}, does not lead back to it`);
  if (previous && bars.get(previous)?.next !== file) fault(file, `its previous page, ${relative(top, previous)}, does not lead on to it`);
}
const wideBlocks = await (async () => {
  await page.goto(pathToFileURL(join(top, kinds.source)).href);
  return page.evaluate(() => [...document.querySelectorAll('div.sourceCode')].filter((box) => box.scrollWidth > box.clientWidth).length);
})();
if (wideBlocks === 0) fault(join(top, kinds.source), 'no code block wider than the page, so none was seen to scroll');

// The learner's path, by clicks.
const step = async (what, click, expected) => {
  if ((await page.locator(click).count()) === 0) throw new Error(`no link ${click} on ${relative(top, fileURLToPath(page.url()))}`);
  await Promise.all([page.waitForURL((url) => url.href.endsWith(expected)), page.click(click)]);
  const title = await page.title();
  console.log(`  ${what}: ${relative(top, fileURLToPath(page.url()))}, "${title}"`);
};
try {
  await page.goto(pathToFileURL(join(top, 'index.html')).href);
  await step('index.html, its link to filecopy(1)', 'a[href="man/filecopy.html"]', '/man/filecopy.html');
  await step('SEE ALSO filesize(1)', 'a[href="filesize.html"]', '/man/filesize.html');
  await step('the bar\'s Index', 'nav.pages a:first-child', '/index.html');
} catch (error) {
  faults.push(`the path from index.html to a manual page and back: ${error.message.split('\n')[0]}`);
}

for (const [kind, file] of Object.entries(kinds)) {
  if (!existsSync(join(top, file))) {
    faults.push(`${file}: missing, so no screenshot of a ${kind} page`);
    continue;
  }
  await page.goto(pathToFileURL(join(top, file)).href);
  await page.screenshot({ path: join(shots, `${kind}.png`) });
}
await browser.close();

if (faults.length > 0) {
  console.log(`${faults.length} faults in the ${pages.length} web pages, as chromium shows them:`);
  for (const text of faults) console.log(`  ${text}`);
  process.exit(1);
}
console.log(`chromium: ${pages.length} web pages load with no error, each titled by its heading, with its bar;`
  + ` no link to a folder; code blocks keep their columns; screenshots of ${Object.keys(kinds).length} kinds in ${relative(process.cwd(), shots)}`);
