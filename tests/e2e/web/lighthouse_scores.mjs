// Lighthouse (the pinned npm package) on a served page, in Debian's
// Chromium: the scores of its categories, as a mobile phone or a desktop.

import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktop from 'lighthouse/core/config/desktop-config.js';

export const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

// {scores: {category: 0-100}, failed: [the audits below a full score that count]}
export async function scores(url, chromePath, formFactor) {
  const chrome = await chromeLauncher.launch({chromePath, chromeFlags: ['--headless=new', '--no-sandbox']});
  try {
    const flags = {port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES};
    const {lhr} = await lighthouse(url, flags, formFactor === 'desktop' ? desktop : undefined);
    const result = {scores: {}, failed: []};
    for (const id of CATEGORIES) {
      const category = lhr.categories[id];
      result.scores[id] = Math.round(category.score * 100);
      for (const ref of category.auditRefs) {
        const audit = lhr.audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
          result.failed.push(`${id}/${ref.id} ${audit.displayValue || audit.score}`);
        }
      }
    }
    return result;
  } finally {
    await chrome.kill();
  }
}
