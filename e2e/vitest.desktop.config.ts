import { defineConfig } from 'vitest/config';
import { BaseSequencer, type TestSpecification } from 'vitest/node';

// The update loop ends with the program restarting itself into a newly installed file. A restarted
// program that outlived the file once held the instance name, so the next files' starts handed over
// to it and their WebDriver set-up hung; the file now waits for that program and ends it. It keeps
// running last until the whole suite has been seen to pass twice in a row with it elsewhere.
const RUNS_LAST = 'update-loop.test.ts';

class UpdateLoopLast extends BaseSequencer {
  override async sort(files: TestSpecification[]): Promise<TestSpecification[]> {
    const sorted = await super.sort(files);
    const last = (file: TestSpecification) => file.moduleId.endsWith(RUNS_LAST);
    return [...sorted.filter((file) => !last(file)), ...sorted.filter(last)];
  }
}

export default defineConfig({
  test: {
    include: ['desktop/**/*.test.ts'],
    globalSetup: ['support/global-service.ts'],
    testTimeout: 60_000,
    hookTimeout: 60_000,
    // One host per user session bus: desktop tests never run side by side.
    fileParallelism: false,
    sequence: { sequencer: UpdateLoopLast },
  },
});
