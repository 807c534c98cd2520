// The first level's road through the screens, played with touches: Start, the chat tapped through, the
// recipe's drops on the board, both eyes painted, the finish. `at(name)` is told as each screen is reached
// (the browser test checks a screenshot there); `painting(on)` brackets the strokes on her eyes.
import { readFileSync } from "node:fs";
import { sleep } from "./game_page.mjs";

const levels = JSON.parse(readFileSync(new URL("../../assets/Local/LevelConfig.json", import.meta.url)));

export async function playFirstLevel(game, at = async () => {}, painting = () => {}) {
  const recipe = levels["0"].OriginColorNum;
  await game.tap("Canvas/HomePageUI/BtnStart");
  await game.waitShown("Canvas/TaskUI/Panel");
  await at("chat");
  // Each tap hurries the chat on; the button to begin comes at its end.
  for (let i = 0; i < 60 && !(await game.probe("Canvas/MixColorUI")); ++i) {
    if (await game.probe("Canvas/TaskUI/Panel/BtnStartTask")) await game.tap("Canvas/TaskUI/Panel/BtnStartTask");
    else await game.tap("Canvas/TaskUI/Panel");
    await sleep(400);
  }
  await game.waitShown("Canvas/MixColorUI/ColorMenu/Colour1");
  await sleep(1500);
  await at("mixing");

  // The recipe's drops: each colour chosen, then a stroke on the board for each drop.
  for (let colour = 0; colour < recipe.length; ++colour)
    for (let drop = 0; drop < recipe[colour]; ++drop) {
      await game.tap(`Canvas/MixColorUI/ColorMenu/Colour${colour + 1}`);
      await sleep(1000);
      await game.stroke([{ x: 520, y: 760 }, { x: 900, y: 560 }], 400);
      await sleep(1300);
    }
  await game.tap("Canvas/MixColorUI/ColorMenu/Confirm");
  await game.waitShown("Canvas/MixColorUI/ConfirmMenu/Commit");
  await sleep(1200);
  await game.tap("Canvas/MixColorUI/ConfirmMenu/Commit");
  await game.waitShown("Canvas/UnlockUI", 10000);

  await game.waitShown("Stage/ToolParent/YanYing", 20000);
  await game.waitShown("Canvas/MainUI");
  await sleep(3500);
  await at("painting");
  painting(true);
  const eyes = "Stage/LevelParent/LevelBase/juese_03/juese_03/biyanyingDiSe";
  for (let round = 0; round < 4 && !(await game.probe("Canvas/MainUI/BottomView/BtnGoFinishUI")); ++round) {
    await game.scrub(eyes + "Right", 2500, 0, -141);
    await sleep(2400);
    await game.scrub(eyes + "Left", 2500, 0, -141);
    await sleep(1500);
  }
  painting(false);
  await game.waitShown("Canvas/MainUI/BottomView/BtnGoFinishUI", 10000);
  await at("painted");
  await game.tap("Canvas/MainUI/BottomView/BtnGoFinishUI");
  await game.waitShown("Canvas/RoleFinishUI/Panel/BtnNext", 15000);
  await sleep(2000);
  await at("finish");
}
