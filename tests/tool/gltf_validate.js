// Validates a glTF file with the Khronos validator: prints the issue counts, and every
// issue when there are errors; exits 1 on errors, 2 when it cannot validate.
const fs = require('fs');
const validator = require('gltf-validator');

validator.validateBytes(new Uint8Array(fs.readFileSync(process.argv[2])), {maxIssues: 200})
    .then((report) => {
        const issues = report.issues;
        console.log(`errors ${issues.numErrors} warnings ${issues.numWarnings} ` +
                    `infos ${issues.numInfos} hints ${issues.numHints}`);
        if (issues.numErrors !== 0) {
            console.log(JSON.stringify(issues.messages, null, 1));
        }
        process.exit(issues.numErrors === 0 ? 0 : 1);
    })
    .catch((error) => {
        console.error(error);
        process.exit(2);
    });
