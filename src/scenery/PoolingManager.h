#pragma once
// The pools of reusable effect objects and coins, made once when the play scene is created so that
// rubbing and paying gold never create or destroy objects during play. A getter hands out the
// lowest idle copy of its pool, or none when every copy is out; the borrower activates it and the
// copy's ScEnable sends it back by itself. An object's own active state is the only record of use.
#include <map>
#include <vector>

#include "engine/Component.h"

namespace eng {
class Object;
struct Template;
}  // namespace eng

class PoolingManager : public eng::Component {
public:
    static inline PoolingManager* gPoolingManager = nullptr;

    static constexpr int MAX_BIG_COUNT = 50;
    static constexpr int MAX_SMALL_COUNT = 10;
    static constexpr int LIGHT_COUNT = 1;  // one strike at a time bounds the light glove's damage
    static constexpr int GOLD_COUNT = 1000;

    using Pool = std::vector<eng::Object*>;

    // Parent under which idle copies wait; the manager's own object when the scene sets none.
    eng::Object* pooling = nullptr;

    std::map<int, Pool> lEffTouch_Normal;
    std::map<int, Pool> lEffTouch_Special;
    Pool lEffTouch_Fever;
    Pool lEffTouch_Light;
    Pool lEffTouch_Bat_Normal;
    Pool lEffTouch_Bat_Special;
    Pool lEffTouch_Bird;
    Pool lGold;

    void SetPooling();
    void SetPool(std::map<int, Pool>& d, int n, const eng::Template* obj, int maxCount);
    void SetPool(Pool& l, const eng::Template* obj, int maxCount);

    // Kinds without a pool answer none, like an exhausted pool.
    eng::Object* GetTouchEff(int n) const;
    eng::Object* GetTouchEffSpecial(int n) const;
    eng::Object* GetTouchEffFever() const { return FirstFree(lEffTouch_Fever); }
    eng::Object* GetTouchEffLight() const { return FirstFree(lEffTouch_Light); }
    eng::Object* GetTouchEffBatNormal() const { return FirstFree(lEffTouch_Bat_Normal); }
    eng::Object* GetTouchEffBatSpecial() const { return FirstFree(lEffTouch_Bat_Special); }
    eng::Object* GetTouchBirdEff() const { return FirstFree(lEffTouch_Bird); }
    eng::Object* GetGold() const { return FirstFree(lGold); }
    // The one light strike is out. False when the pool was never filled: no strike shows then.
    bool LightStrikeShowing() const { return !lEffTouch_Light.empty() && !GetTouchEffLight(); }

    static eng::Object* FirstFree(const Pool& pool);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fill(Pool& pool, const eng::Template& obj, int maxCount, bool ownSorting);
};
